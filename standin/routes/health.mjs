export default async function health(app) {
  app.get('/api/v1/health', async () => ({ status: 'ok' }));
}
