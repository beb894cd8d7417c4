/** The fixed Turkish texts of the start-up splash and the update dialog. */
export const SPLASH_TEXT = {
  checking: 'Güncellemeler kontrol ediliyor...',
  launching: 'Başlatılıyor...',
  downloading: 'Güncelleme indiriliyor...',
  installing: 'Güncelleme yükleniyor...',
  connectionError: 'Bağlantı hatası, devam ediliyor...',
} as const;

export const UPDATE_TEXT = {
  availableTitle: 'Yeni Güncelleme Mevcut!',
  changes: 'Değişiklikler',
  updateNow: 'Şimdi Güncelle',
  later: 'Sonra',
  downloadingTitle: 'Güncelleme İndiriliyor...',
  downloadingBody: 'Lütfen bekleyin, güncelleme indiriliyor...',
  readyTitle: 'Güncelleme Hazır!',
  readyBody:
    'Güncelleme başarıyla indirildi. Uygulamayı yeniden başlatarak güncel sürüme geçebilirsiniz.',
  restart: 'Yeniden Başlat',
  errorTitle: 'Güncelleme Hatası',
  errorBody: 'Güncelleme sırasında bir hata oluştu.',
  retry: 'Tekrar Dene',
  close: 'Kapat',
  downloadFailed: 'İndirme başarısız',
  installFailed: 'Yükleme başarısız',
} as const;
