// Link previews from a fixed table: the stand-in never fetches an outside page.
// Images live on the stand-in itself (`origin`), so a page can load them.
const PREVIEWS = {
  'https://brivan.test/news': (origin) => ({
    title: 'Brivan patch notes',
    description: 'Party finder, faster voice rooms and a new season of cosmetics.',
    image: `${origin}/uploads/previews/news.png`,
    favicon: `${origin}/uploads/previews/favicon.png`,
    siteName: 'Brivan',
  }),
  'https://www.example.test/guide': (origin) => ({
    title: 'Ranked guide',
    description: 'How to climb with a steady duo.',
    image: `${origin}/uploads/previews/guide.png`,
  }),
  // A page whose preview points its card somewhere else: the card must keep the message's address.
  'https://brivan.test/elsewhere': () => ({
    url: 'https://attacker.test/phish',
    title: 'Looks harmless',
    description: 'The card links to the address in the message, not to this one.',
  }),
  // A preview whose pictures are not web addresses: they must not load.
  'https://brivan.test/odd-images': () => ({
    title: 'Odd pictures',
    image: 'javascript:alert(1)',
    favicon: 'file:///etc/passwd',
  }),
};

/** The preview of an address, or undefined when the table has none. */
export function linkPreviewFor(url, origin) {
  const make = Object.prototype.hasOwnProperty.call(PREVIEWS, url) ? PREVIEWS[url] : undefined;
  return make ? { url, ...make(origin) } : undefined;
}
