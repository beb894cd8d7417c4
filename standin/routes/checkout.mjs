// The outside payment page, as the system browser or a popup shows it: what is
// bought and its price, with "Pay" and "Decline". It never asks for a card. Each
// checkout can be answered once and lives 30 minutes; its address is the only key.
import { PLAN_NAMES, checkoutOf, settleCheckout } from '../lib/billing.mjs';
import { ApiError } from '../lib/errors.mjs';

const escapeHtml = (text) =>
  String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

const price = (kurus) => `₺${(kurus / 100).toFixed(2)}`;

function page(title, body) {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>body{font-family:sans-serif;background:#15171c;color:#eee;display:grid;place-items:center;min-height:90vh;margin:0}
main{background:#22252d;padding:28px;border-radius:14px;display:grid;gap:14px;min-width:300px;text-align:center}
h1{margin:0;font-size:22px}.price{font-size:28px;font-weight:700}.row{display:flex;gap:12px}
.row form{flex:1}button{font:inherit;width:100%;padding:10px;border-radius:8px;border:1px solid #444;cursor:pointer}
.pay{background:#16a34a;color:#fff;border-color:#16a34a}.decline{background:transparent;color:#eee}</style></head>
<body><main>${body}</main></body></html>`;
}

function describe(checkout) {
  if (checkout.type === 'velm') return { title: checkout.label, detail: 'Velm package', amount: price(checkout.priceKurus) };
  return {
    title: PLAN_NAMES[checkout.planKey],
    detail: 'Monthly subscription, renewed every 30 days until cancelled',
    amount: `${price(checkout.priceKurus)} / month`,
  };
}

function checkoutPage(checkout) {
  const { title, detail, amount } = describe(checkout);
  const action = (what) => `/checkout/${encodeURIComponent(checkout.id)}/${what}`;
  return page(
    `Brivan Pay: ${title}`,
    `<p>Brivan Pay</p><h1>${escapeHtml(title)}</h1><p>${escapeHtml(detail)}</p>
<p class="price">${escapeHtml(amount)}</p>
<div class="row">
<form method="post" action="${action('decline')}"><button class="decline" type="submit">Decline</button></form>
<form method="post" action="${action('pay')}"><button class="pay" type="submit">Pay</button></form>
</div>`,
  );
}

const CLOSED = {
  404: ['Checkout not found', 'This payment link is not valid.'],
  409: ['Checkout closed', 'This payment has already been answered.'],
  410: ['Checkout expired', 'This payment link has expired. Start again from Brivan.'],
};

// A checkout that cannot be answered: unknown, used, expired, or refused with a reason.
function closedPage(reply, status, reason) {
  const [title, text] = reason ? ['Payment refused', reason] : CLOSED[status];
  return reply.code(status).send(page(title, `<h1>${escapeHtml(title)}</h1><p>${escapeHtml(text)}</p>`));
}

export default async function checkoutPages(app, { state }) {
  // The page's forms post no fields.
  app.addContentTypeParser('application/x-www-form-urlencoded', { parseAs: 'string' }, (request, text, done) =>
    done(null, undefined),
  );
  app.addHook('onSend', async (request, reply) => {
    reply.header('Cache-Control', 'no-store');
    reply.header('Referrer-Policy', 'no-referrer');
    reply.header('X-Frame-Options', 'DENY');
    reply.header('Content-Security-Policy', "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    reply.type('text/html; charset=utf-8');
  });

  app.get('/checkout/:id', async (request, reply) => {
    const checkout = checkoutOf(state, request.params.id);
    if (!checkout) return closedPage(reply, 404);
    if (checkout.status === 'expired') return closedPage(reply, 410);
    if (checkout.status !== 'open') return closedPage(reply, 409);
    return checkoutPage(checkout);
  });

  for (const [what, outcome, done] of [
    ['pay', 'paid', ['Payment complete', 'Thank you. You can return to Brivan.']],
    ['decline', 'declined', ['Payment declined', 'Nothing was charged. You can return to Brivan.']],
  ]) {
    app.post(`/checkout/:id/${what}`, async (request, reply) => {
      try {
        settleCheckout(state, request.params.id, outcome);
      } catch (error) {
        if (!(error instanceof ApiError)) throw error;
        const standard = ['NOT_FOUND', 'CHECKOUT_USED', 'CHECKOUT_EXPIRED'].includes(error.code);
        return closedPage(reply, error.status, standard ? undefined : error.message);
      }
      return page(done[0], `<h1>${escapeHtml(done[0])}</h1><p>${escapeHtml(done[1])}</p>`);
    });
  }
}
