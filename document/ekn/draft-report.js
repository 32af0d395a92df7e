// The EKN draft report run: sections of the active draft, the structured PDF, the save.

import { t } from "../frame/language.js";
import { isCodeFailure } from "./code-failure.js";
import { reportSections } from "./report-sections.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {Readonly<{ en: string, el: string }>} Message */

/**
 * @param {19 | 20} article
 * @param {string} year
 */
export const draftReportFileName = (article, year) =>
  `carbon-footprint-ekn-a${article}-${year}-draft.pdf`;

/**
 * Title and subtitle of the draft report.
 * @param {19 | 20} article
 * @param {string} year
 */
export function draftReportTitles(article, year) {
  return {
    title: t(`Climate Law · Article ${article}`, `Κλιματικός Νόμος · Άρθρο ${article}`),
    subtitle: `${t("WORKING DRAFT / NOT VERIFIED", "ΠΡΟΣΧΕΔΙΟ ΕΡΓΑΣΙΑΣ / ΜΗ ΕΠΑΛΗΘΕΥΜΕΝΟ")} · ${year}`,
  };
}

/**
 * @param {ScreenContext} ctx
 * @returns {Promise<Message>}
 */
export async function runDraftReport(ctx) {
  const { model } = ctx;
  const fromHere = () => ({
    owner: JSON.stringify(model.state.owner),
    draft: model.state.drafts[model.state.active],
  });
  try {
    if (!model.synchronise()) throw new Error("draft-changed");
    const before = fromHere();
    const { state } = model;
    const draft = before.draft;
    const owner = /** @type {import("./owner-identity.js").Identity} */ (state.owner);
    const calculation = model.calculate();
    const sections = reportSections({
      draft,
      owner,
      sites: state.sites,
      calculation,
      lookups: model.lookups,
      comparable: ctx.ui.reportComparable,
      translate: t,
      number: ctx.n,
      guidance: ctx.guidance,
    });
    const { title, subtitle } = draftReportTitles(draft.article, owner.year);
    const pdf = await ctx.collaborators.reportMaker(title, subtitle, sections);
    const after = fromHere();
    if (!model.synchronise() || after.draft !== before.draft || after.owner !== before.owner) {
      throw new Error("draft-changed");
    }
    const saved = await ctx.collaborators.download(
      draftReportFileName(draft.article, owner.year),
      pdf,
      "application/pdf",
      { reportError: true },
    );
    return saved
      ? { en: "PDF saved.", el: "Το PDF αποθηκεύτηκε." }
      : { en: "Save cancelled.", el: "Η αποθήκευση ακυρώθηκε." };
  } catch (failure) {
    if (!(failure instanceof Error) && !isCodeFailure(failure)) throw failure;
    const text = ctx.guidance(failure);
    return { en: `PDF unavailable: ${text}`, el: `Το PDF δεν δημιουργήθηκε: ${text}` };
  }
}
