// The interface names of the source categories.

/** @type {Readonly<Record<string, Readonly<{ en: string, el: string }>>>} */
export const CATEGORY_NAMES = Object.freeze({
  1.1: Object.freeze({ en: "Stationary combustion", el: "Καύσεις σταθερών πηγών" }),
  1.2: Object.freeze({ en: "Mobile combustion", el: "Καύσεις κινητών πηγών" }),
  1.3: Object.freeze({ en: "Industrial processes", el: "Βιομηχανικές διεργασίες" }),
  1.4: Object.freeze({ en: "Fugitive emissions", el: "Διάχυτες εκπομπές" }),
  1.5: Object.freeze({ en: "Land use", el: "Χρήσεις γης" }),
  2.1: Object.freeze({ en: "Purchased electricity", el: "Αγοραζόμενη ηλεκτρική ενέργεια" }),
  2.2: Object.freeze({ en: "Other purchased energy", el: "Λοιπή εισαγόμενη ενέργεια" }),
});
