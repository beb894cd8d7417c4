import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { ChevronRightIcon } from '../../shell/ui/icons';

const QUESTIONS = [
  ['orbels.faqPayment', 'orbels.faqPaymentAnswer'],
  ['orbels.faqCancel', 'orbels.faqCancelAnswer'],
  ['orbels.faqVelms', 'orbels.faqVelmsAnswer'],
] as const;

/** Three questions; one answer open at a time. */
export function OrbelsFaq() {
  const t = useT();
  const [open, setOpen] = useState<string | null>(null);
  return (
    <section className="orbels__section" aria-labelledby="orbels-faq">
      <h2 id="orbels-faq" className="orbels__heading">
        {t('orbels.faq')}
      </h2>
      <ul className="orbels-faq">
        {QUESTIONS.map(([question, answer]) => {
          const isOpen = open === question;
          return (
            <li key={question} className="orbels-faq__item">
              <button
                type="button"
                className="orbels-faq__question"
                aria-expanded={isOpen}
                onClick={() => setOpen(isOpen ? null : question)}
              >
                <ChevronRightIcon
                  size={16}
                  className={isOpen ? 'orbels-faq__chevron--open' : undefined}
                />
                {t(question)}
              </button>
              {isOpen && <p className="orbels-faq__answer">{t(answer)}</p>}
            </li>
          );
        })}
      </ul>
    </section>
  );
}
