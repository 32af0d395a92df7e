// SHA-256 digests (64 lower-case hexadecimal digits) of the official blank workbooks that the
// climate-law export accepts; any other file is refused with "template-hash-mismatch".
//
// NOT YET PINNED. The official files were not available when this was written, so both values
// are placeholders that are not hexadecimal and therefore can never equal a computed digest:
// until a release pins them, every workbook is refused. Before a release, run
//   node tools/workbook-digest.mjs <official blank workbook>.xlsm
// on each official file as published and paste the printed digest here.

/** Article 19 workbook v1.3. */
export const A19_TEMPLATE_HASH = "unpinned: digest of the official Article 19 v1.3 workbook";

/** Article 20 workbook v2.2. */
export const A20_TEMPLATE_HASH = "unpinned: digest of the official Article 20 v2.2 workbook";
