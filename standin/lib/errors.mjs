// The API's error answer: `message` (text) and `code`.
export class ApiError extends Error {
  constructor(status, message, code) {
    super(message);
    this.status = status;
    this.code = code;
  }
}

export const fail = (status, message, code) => {
  throw new ApiError(status, message, code);
};

export function sendError(reply, error) {
  if (error instanceof ApiError) {
    const body = { message: error.message };
    if (error.code) body.code = error.code;
    return reply.code(error.status).send(body);
  }
  if (error?.validation || error?.statusCode === 400) {
    return reply.code(400).send({ message: 'Invalid request body', code: 'BAD_REQUEST' });
  }
  return reply.code(500).send({ message: 'Internal error', code: 'INTERNAL' });
}

// JSON bodies as the app sends them; an empty body (a POST without data) reads as none.
export function acceptEmptyJson(app) {
  app.removeContentTypeParser('application/json');
  app.addContentTypeParser('application/json', { parseAs: 'string' }, (request, text, done) => {
    if (text.trim() === '') return done(null, undefined);
    try {
      done(null, JSON.parse(text));
    } catch {
      done(new ApiError(400, 'Invalid request body', 'BAD_REQUEST'));
    }
  });
}
