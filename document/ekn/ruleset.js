// The identifier of the article rules in force, copied into every summary and saved draft so a
// draft can be read against the rules that produced it.

export const RULESET = "GR-EKN-19-20-2025-12-11-draft1";
