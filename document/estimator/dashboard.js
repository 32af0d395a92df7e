// The dashboard of the results section: coverage lines, headline and secondary cards, the scope
// ring chart, the ranking, the interpretation and the reduction scenario. It draws figures that
// the model computed; it computes none of its own beyond shares for display.

import { html, setMarkup } from "../common/html.js";
import { t } from "../frame/language.js";
import { name } from "./activity-name.js";
import { GROUPS } from "./inventory.js";
import { interpretationParagraphs } from "./interpretation.js";
import { coverageLine, scenarioNote, scope3Line } from "./results-notes.js";
import { fmt } from "./numbers.js";
import { applyOrRedraw } from "./activity-panel.js";

// Still reachable from here for code written before the notes had a module of their own.
export { coverageLine, scenarioNote, scope3Line };

/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./inventory.js").InventoryState} InventoryState */
/** @typedef {import("./store.js").ViewUpdate} ViewUpdate */
/** @typedef {import("./store.js").Store} Store */

/** @typedef {import("./inventory.js").ResultsSummary} ResultsSummary */
/** @typedef {import("./inventory.js").DerivedFigures} DerivedFigures */

const SCOPE_COLOURS = ["", "#a87943", "var(--teal)", "#5279ae"];

/** @param {number | null} value */
const shown = (value) => (value === null ? "—" : fmt(value));

/**
 * Markup of one dashboard card.
 * @param {string} label
 * @param {number | null} value
 * @param {string} unit
 * @param {string} [note]
 * @param {string} [kind] extra class of the card
 */
export function metric(label, value, unit, note = "", kind = "") {
  return html`<div class="metric${kind ? " " + kind : ""}"><span class="metric-label">${label}</span><span class="metric-value">${shown(value)}</span><span class="metric-unit">${unit}</span>${note ? html`<span class="metric-note">${note}</span>` : ""}</div>`;
}

// The ring's hole is 25.8 units wide; a digit of the bold total takes about 0.6 of its size.
const RING_HOLE_TEXT = 22;
const RING_TOTAL_SIZE = 5;

/** @param {string} text the formatted total */
function ringTotalSize(text) {
  return Math.min(RING_TOTAL_SIZE, RING_HOLE_TEXT / (0.6 * text.length));
}

/**
 * @param {number[]} shares percent of Scope 1-3
 * @param {number} total
 */
function ringChart(shares, total) {
  const totalText = fmt(total);
  const label = `Scope 1 ${fmt(shares[1])}%, Scope 2 ${fmt(shares[2])}%, Scope 3 ${fmt(shares[3])}%`;
  let start = 0;
  const arcs = [1, 2, 3].map((scope) => {
    const share = shares[scope];
    const arc = html`<circle class="ring-arc" cx="21" cy="21" r="15.91549" fill="none" stroke="${SCOPE_COLOURS[scope]}" stroke-width="6" stroke-dasharray="${share} ${100 - share}" stroke-dashoffset="${25 - start}" />`;
    start += share;
    return share > 0 && arc;
  });
  const legend = [1, 2, 3].map(
    (scope) =>
      html`<li><span class="legend-swatch" style="background:${SCOPE_COLOURS[scope]}"></span>Scope ${scope}<span class="legend-value">${fmt(shares[scope])}%</span></li>`,
  );
  return html`<div class="ring-wrap"><svg class="ring-chart" viewBox="0 0 42 42" role="img" aria-label="${label}">
<circle cx="21" cy="21" r="15.91549" fill="none" stroke="var(--line)" stroke-width="6" />${arcs}
<text x="21" y="20.5" text-anchor="middle" class="ring-total" style="font-size:${ringTotalSize(totalText)}px">${totalText}</text>
<text x="21" y="25.5" text-anchor="middle" class="ring-unit">t CO₂e</text></svg>
<ul class="ring-legend">${legend}</ul></div>`;
}

/**
 * @param {ResultsSummary} r
 */
function ranking(r) {
  if (r.ranked.length === 0) {
    return html`<p class="empty-note">${t(
      "The ranking appears after emissions data are entered.",
      "Η κατάταξη εμφανίζεται μετά την καταχώριση των δεδομένων εκπομπών.",
    )}</p>`;
  }
  return html`<ol class="ranking">${r.ranked.map(([result, f]) => {
    const value = /** @type {number} */ (result.value);
    const share = r.total !== 0 ? (value / r.total) * 100 : 0;
    const shareText = r.total !== 0 ? ` (${fmt(share)}%)` : "";
    return html`<li><div class="rank-line"><span class="rank-name">${name(f)}</span><span class="rank-value">${`${fmt(value)} t CO₂e${shareText}`}</span></div><div class="rank-track"><div class="rank-bar scope-${f.scope}" style="width:${share}%"></div></div></li>`;
  })}</ol>`;
}

/**
 * @param {Readonly<Session>} session
 * @param {ResultsSummary} r
 */
function interpretation(session, r) {
  const [lead, pending, fixed] = interpretationParagraphs(session, r);
  return html`<p class="interpretation-lead">${lead}</p><p class="outstanding">${pending}</p><p class="field-note">${fixed}</p>`;
}

/**
 * The headline cards: total and the three scopes.
 * @param {ResultsSummary} r
 */
export function headlineCards(r) {
  return [
    metric(
      t("Total estimated emissions", "Σύνολο εκτιμώμενων εκπομπών"),
      r.included > 0 ? r.total : null,
      "t CO₂e",
      "",
      "metric-total",
    ),
    ...[1, 2, 3].map((scope) =>
      metric(
        `Scope ${scope}`,
        r.counts[scope] > 0 ? r.totals[scope] : null,
        "t CO₂e",
        "",
        `metric-scope-${scope}`,
      ),
    ),
  ];
}

/**
 * The eleven scenario sliders, drawn at every full render.
 * @param {ViewUpdate} update
 */
export function scenarioControlsView({ project, full }) {
  const box = document.getElementById("scenario");
  if (!box || !full) return;
  setMarkup(
    box,
    html`<h3 class="dash-heading">${t("Reduction scenario", "Σενάριο μείωσης εκπομπών")}</h3>
<p class="field-note">${scenarioNote()}</p>
<div class="scenario-grid">${GROUPS.map(([id, en, el]) => {
      const value = project.scenario[id] ?? 0;
      return html`<label class="scenario-control"><span class="scenario-name">${t(en, el)}</span><input type="range" min="0" max="100" step="1" value="${value}" data-scenario="${id}" /><output class="scenario-value" data-scenario-value="${id}">${value}%</output></label>`;
    })}</div>
<div id="scenarioFigures"></div>`,
  );
}

/**
 * @param {Readonly<InventoryState>} state
 * @param {ResultsSummary} r
 * @param {DerivedFigures} d
 */
function scenarioFigures(state, r, d) {
  for (const [id] of GROUPS) {
    const slider = /** @type {HTMLInputElement | null} */ (
      document.querySelector(`[data-scenario="${id}"]`)
    );
    if (slider) slider.disabled = !(d.groups[id] > 0);
    const output = document.querySelector(`[data-scenario-value="${id}"]`);
    if (output) output.textContent = `${state.scenario[id] ?? 0}%`;
  }
  const box = document.getElementById("scenarioFigures");
  if (!box) return;
  const any = r.included > 0;
  const selected =
    t("Selected reductions: ", "Επιλεγμένες μειώσεις: ") +
    GROUPS.map(([id, en, el]) => `${t(en, el)} ${state.scenario[id] ?? 0}%`).join(" · ");
  const remainingShare = (d.remaining / r.total) * 100;
  const bars =
    r.total > 0 &&
    html`<div class="compare-bars">
<div class="compare-row"><span>${t("Baseline", "Αρχικό")}</span><div class="rank-track"><div class="rank-bar baseline" style="width:100%"></div></div><span class="compare-value">100%</span></div>
<div class="compare-row"><span>${t("Scenario", "Σενάριο")}</span><div class="rank-track"><div class="rank-bar scenario" data-scenario-bar style="width:${remainingShare}%"></div></div><span class="compare-value">${fmt(remainingShare)}%</span></div></div>`;
  setMarkup(
    box,
    html`<div class="metric-row scenario-metrics">${[
      metric(
        t("Emissions before reduction", "Εκπομπές πριν από τη μείωση"),
        any ? r.total : null,
        "t CO₂e",
      ),
      metric(t("Potential reduction", "Δυνητική μείωση"), any ? d.saved : null, "t CO₂e"),
      metric(
        t("Scenario emissions", "Εκπομπές βάσει σεναρίου"),
        any ? d.remaining : null,
        "t CO₂e",
      ),
    ]}</div><p class="field-note">${selected}</p>${bars}`,
  );
}

/**
 * The results view: fills the dashboard and the scenario figures after every recalculation.
 * @param {ViewUpdate} update
 */
export function resultsView({ session, project, results }) {
  dashboard(session, results.r, results.d);
  scenarioFigures(project, results.r, results.d);
}

/**
 * Fills the dashboard from a results summary and its derived figures.
 * @param {Readonly<Session>} session
 * @param {ResultsSummary} r
 * @param {DerivedFigures} d
 */
export function dashboard(session, r, d) {
  const box = document.getElementById("dashboard");
  if (box) {
    const shares = [0, 1, 2, 3].map((i) =>
      i > 0 && r.total > 0 ? (r.totals[i] / r.total) * 100 : 0,
    );
    const biomass = session.F.findIndex((f) => f.id === "biomass");
    const biogenic =
      t(
        "Biogenic CO₂ from biomass (reported separately, outside the subtotal)",
        "Βιογενές CO₂ από βιομάζα (χωριστή αναφορά, εκτός υποσυνόλου)",
      ) +
      ": " +
      (r.a[biomass]?.status === "included" ? `${fmt(r.biogenic)} t CO₂` : "—");
    const basis = t("Based on available data", "Βάσει των διαθέσιμων στοιχείων");
    setMarkup(
      box,
      html`<div class="coverage"><p id="coverage" class="coverage-line">${coverageLine(r)}</p><p id="s3Coverage" class="coverage-line">${scope3Line(r)}</p></div>
<div class="metric-row headline">${headlineCards(r)}</div>
<div class="metric-row secondary">${[
        metric(
          t("Turnover intensity", "Ένταση ανά κύκλο εργασιών"),
          d.intensity,
          t("t CO₂e / €1m", "t CO₂e / €1 εκατ."),
          basis,
          "metric-intensity",
        ),
        metric(
          t("Emissions per employee", "Εκπομπές ανά εργαζόμενο"),
          d.perEmployee,
          t("t CO₂e / employee", "t CO₂e / εργαζόμενο"),
          basis,
          "metric-employee",
        ),
        metric(
          t(
            "Electricity: grid production proxy",
            "Ηλεκτρική ενέργεια: εκτίμηση βάσει μείγματος παραγωγής",
          ),
          d.grid,
          "t CO₂e",
          t(
            "Alternative Scope 2 approximation; not added to totals.",
            "Εναλλακτική εκτίμηση Scope 2, εκτός του συνολικού αποτελέσματος.",
          ),
          "metric-grid",
        ),
      ]}</div>
<p class="biogenic-line">${biogenic}</p>
<p class="field-note">${t(
        "Grid proxy uses Greek domestic production (active DAPEEP library), not a full consumption-based location factor. Supplier-based results remain the primary subtotal.",
        "Η προσέγγιση δικτύου χρησιμοποιεί την εγχώρια παραγωγή (ενεργή βιβλιοθήκη ΔΑΠΕΕΠ), χωρίς πλήρη συντελεστή μείγματος κατανάλωσης. Το κύριο υποσύνολο βασίζεται στον προμηθευτή.",
      )}</p>
<div class="dash-grid">
<div class="dash-card"><h3 class="dash-heading">${t("Emissions by scope", "Κατανομή ανά Scope")}</h3>${
        r.total > 0
          ? ringChart(shares, r.total)
          : html`<p class="empty-note">${t("No emissions to display.", "Δεν υπάρχουν εκπομπές προς απεικόνιση.")}</p>`
      }</div>
<div class="dash-card"><h3 class="dash-heading">${t("Emission sources, ranked", "Κατάταξη πηγών εκπομπών")}</h3>${ranking(r)}</div>
</div>
<div class="dash-card interpretation"><h3 class="dash-heading">${t("Interpretation and next steps", "Ερμηνεία και επόμενα βήματα")}</h3>${interpretation(session, r)}</div>`,
    );
  }
}

/**
 * Connects the sliders to the store.
 * @param {HTMLElement} box
 * @param {Store} store
 */
export function wireScenario(box, store) {
  box.addEventListener("input", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    const group = el.dataset.scenario;
    if (!group) return;
    const typed = Math.round(Number(el.value));
    const value = Number.isFinite(typed) ? Math.min(100, Math.max(0, typed)) : 0;
    applyOrRedraw(store, { type: "setScenario", group, value });
  });
}
