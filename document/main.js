// Start-up of the document, in its fixed order. Any failure on the way replaces the page with
// the bilingual start-up failure paragraph.
import { disarmStartupGuard } from "./frame/startup-guard.js";
import KERNEL_BASE64 from "tallyfern:kernel-wasm";
import { decodeBase64 } from "./common/base64.js";
import { createKernel } from "./estimator/kernel-client.js";
import { installEstimator } from "./estimator/estimator.js";
import { createSession } from "./estimator/session.js";
import { render, store } from "./estimator/store.js";
import { drawInterfaceLabels } from "./frame/interface-labels.js";
import { installLanguageButton } from "./frame/language-switch.js";
import { drawLicenceSection } from "./frame/licence.js";
import { installNavigation, selectView } from "./frame/navigation.js";
import { showStartupFailure } from "./frame/startup-failure.js";
import { initTerms } from "./frame/terms.js";
import { DEFAULT_LIBRARY_PACKS } from "./libraries/default-library-packs.js";
import { loadHistoricalPacks } from "./libraries/historical-lookup.js";
import { confirmProject } from "./reports/confirm-project.js";
import { download } from "./reports/download.js";
import { installProjectActions } from "./reports/project-actions.js";
import { exportReportPdf, installReport } from "./reports/report.js";
import { makePreviewPdf } from "./ekn/preview-pdf.js";
import { DISPLAY_VERSION } from "./frame/display-version.js";
import { storeLibraryPage } from "./libraries/library-page.js";
import { installLibraryPanel, libraryManager } from "./libraries/library-panel.js";
import { installReportSections } from "./reports/report-sections.js";
import { mountEknOnPage } from "./ekn/workspace-mount.js";
import { mountFinancingPanel } from "./reports/financing-panel.js";

/** The value of the root's `engine` attribute once the page runs on the kernel. */
const ENGINE = "wasm";

async function start() {
  // 1. The calculation kernel, from the bytes embedded in this script, with no imports.
  const { instance } = await WebAssembly.instantiate(decodeBase64(KERNEL_BASE64), {});
  const kernel = createKernel(instance);

  // 2. The first session (the built-in libraries, adapted once) with a blank project, the annual
  // packs checked and indexed, and the views in their render steps.
  store.start(createSession({ kernel, packs: DEFAULT_LIBRARY_PACKS, builtIn: true }));
  loadHistoricalPacks();
  installEstimator(store);
  installLibraryPanel(storeLibraryPage(store));
  installReportSections(store);
  installReport(store);
  store.subscribe("interfaceLabels", ({ full }) => full && drawInterfaceLabels());
  store.subscribe("licenceSection", ({ full }) => full && drawLicenceSection());
  installLanguageButton();

  // 3. First full render, then the terms dialog.
  render();
  initTerms();

  // 4. Side navigation.
  installNavigation();

  // 6. Shared organisation controls (drawn by the organisation panel) and the EKN workspace.
  const ekn = mountEknOnPage(store);

  // The project file, example, new project and results export on their buttons.
  installProjectActions({
    store,
    workspace: () => ekn,
    rememberLibrary: (pack) => libraryManager().rememberLibrary(pack),
    download,
    confirmProject,
  });

  // 7. The financing summary and the report shortcuts after the results title.
  mountFinancingPanel({
    store,
    makePdf: (title, subtitle, sections) =>
      makePreviewPdf(title, subtitle, sections, DISPLAY_VERSION),
    download,
    generalPdf: exportReportPdf,
    openView: (view) => selectView(view, { scroll: true }),
    showArticle: ekn ? (article, step) => ekn.show(article, step) : null,
  });

  // 8. Running on the kernel.
  document.documentElement.dataset.engine = ENGINE;
}

disarmStartupGuard();
start().catch(showStartupFailure);
