import { useEffect } from 'react';

export interface SplashScreenProps {
  onComplete: () => void;
}

export function SplashScreen({ onComplete }: SplashScreenProps) {
  useEffect(() => {
    onComplete();
  }, [onComplete]);
  return null;
}
