import clsx from 'clsx';

const STEPS = ['email', 'otp', 'details'] as const;

/** Three numbered circles joined by lines, lit up to the current step. */
export function StepIndicator({ step }: { step: (typeof STEPS)[number] }) {
  const current = STEPS.indexOf(step);
  return (
    <ol className="auth-steps" aria-label={`${current + 1} / ${STEPS.length}`}>
      {STEPS.map((name, index) => (
        <li
          key={name}
          className={clsx('auth-steps__step', index <= current && 'auth-steps__step--lit')}
          aria-current={index === current ? 'step' : undefined}
        >
          {index > 0 && <span className="auth-steps__line" aria-hidden="true" />}
          <span className="auth-steps__circle">{index + 1}</span>
        </li>
      ))}
    </ol>
  );
}
