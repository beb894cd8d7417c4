import { icon } from '../../shell/ui/icon';
import { PhoneIcon } from '../socialIcons';

export { PhoneIcon };

/** The handset turned down: hang up, turn down. */
export const PhoneOffIcon = (props: Parameters<typeof PhoneIcon>[0]) => (
  <PhoneIcon {...props} style={{ transform: 'rotate(135deg)', ...props.style }} />
);

export const MicOffIcon = icon(
  <>
    <path d="M2 2l20 20M15 9.3V5a3 3 0 0 0-5.7-1.3M9 9v2a3 3 0 0 0 5.1 2.1" />
    <path d="M19 10v1a7 7 0 0 1-1.1 3.8M5 10v1a7 7 0 0 0 11.3 5.5M12 18v4" />
  </>,
);
