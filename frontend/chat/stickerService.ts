export const stickerService = {
  sendSticker: (_channelId: string, _stickerId: string): Promise<void> => Promise.resolve(),
};
