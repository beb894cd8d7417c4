/**
 * What the friends and direct-message screens take from areas built beside them. Each area
 * provides its part from its own folder; until then the items that need it stay hidden.
 */
export interface SocialLinks {
  /** Opens the profile modal of a user (profiles). */
  openProfile?: (userId: string) => void;
}

export const socialLinks: SocialLinks = {};

/** Provides some of the links; answers the function that takes them back. */
export function provideSocialLinks(partial: SocialLinks): () => void {
  Object.assign(socialLinks, partial);
  return () => {
    for (const key of Object.keys(partial) as (keyof SocialLinks)[]) {
      if (socialLinks[key] === partial[key]) delete socialLinks[key];
    }
  };
}
