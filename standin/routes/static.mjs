// Outside hosts the app links to (web fonts), answered locally.
export default async function staticHosts(app) {
  app.get('/fonts/css2', async (request, reply) => {
    reply.type('text/css').send('/* fonts are not served here; the system fonts apply */\n');
  });
}
