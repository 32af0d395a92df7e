// Escaping for every value interpolated into markup; views build their markup with `html`
// (common/html.js), which escapes through this.
export { esc } from "../common/html.js";
