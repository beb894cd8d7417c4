// The API's error answer: `message` (text) and `code`, and for some refusals further
// fields (a plan refusal's `upgradeRequired`, `current` and `max`).
export class ApiError extends Error {
  constructor(status, message, code, details = {}) {
    super(message);
    this.status = status;
    this.code = code;
    this.details = details;
  }

  get body() {
    const body = { message: this.message };
    if (this.code) body.code = this.code;
    return { ...body, ...this.details };
  }
}

export const fail = (status, message, code, details) => {
  throw new ApiError(status, message, code, details);
};

export function sendError(reply, error) {
  if (error instanceof ApiError) return reply.code(error.status).send(error.body);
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
