// Mira's screens, as the benches open them in a signed-in page: she wears a profile effect and
// owns "Brivan Lounge", whose dashboard has a background.
export const MIRA = { email: 'mira@brivan.test', password: 'Mira1234!' };

/** Moves the page's router to `path` without a reload. */
export function goTo(page, path) {
  return page.evaluate((to) => {
    history.pushState({}, '', to);
    dispatchEvent(new PopStateEvent('popstate'));
  }, path);
}

export const openShop = (page) => goTo(page, '/shop');
export const openProfile = (page) => goTo(page, '/profile');
export const openLounge = (page) =>
  page
    .locator('nav[aria-label="Servers"] [aria-label="Brivan Lounge"]')
    .first()
    .click({ timeout: 10000 });
