#pragma once
// The totals of a reading by ICMS rate (OKA_EMP_TREDZVARALIQ) and by ISS rate
// (OKA_EMP_TREDZVARALIQISS), each manager with the manager of the items under its rates.

#include <memory>
#include <string>

#include "platform/rtl/StringList.h"
#include "redz/uOKA_EMP_TREDZVARALIQPADRAODBMGR.h"

namespace escrita {

class TOKA_EMP_TREDZC425ALIQMGR;
class TOKA_EMP_TREDZC425ALIQISSMGR;

class TOKA_EMP_TREDZVARALIQ : public TOKA_EMP_TREDZVARALIQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TREDZVARALIQ, TOKA_EMP_TREDZVARALIQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZVARALIQPADRAOMGR)

  KVT_COLUNA_INTEGER(ORDEMICMS)
  KVT_COLUNA_CURRENCY(BASEICMS)
  KVT_COLUNA_CURRENCY(REDBCICMS)
  KVT_COLUNA_CURRENCY(BASEREDICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(ISENTASICMS)
  KVT_COLUNA_CURRENCY(OUTRASICMS)
};

class TOKA_EMP_TREDZVARALIQMGR : public TOKA_EMP_TREDZVARALIQ {
  KVT_CLASS(TOKA_EMP_TREDZVARALIQMGR, TOKA_EMP_TREDZVARALIQ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZVARALIQ)

  // Dataset "TBOKA_EMP_TREDZVARALIQ"; see the creation table of the totals by rate.
  static TOKA_EMP_TREDZVARALIQMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMemory,
                                             bool prHugeFileForTpIntegracao);
  bool Inicializa() override;
  int getUltimaOrdem() override;

  // The order of the reading's total at that ICMS rate; 0 when none (and, with prMostraMsgDlg, a
  // warning), or at once for a key of 0 or less.
  static int GetOrdemICMS(TComponent* prOwner, int prCodEmp, int prChaveRedZ, Currency prAliqICMS,
                          bool prMostraMsgDlg);

  TOKA_EMP_TREDZC425ALIQMGR* GetDAORedZC425AliqICMS() const;
  TStringList* GetListaAliqExistentes() const { return FListaAliqExistentes.get(); }
  void Show(TComponent* prSender);

private:
  std::unique_ptr<TStringList> FListaAliqExistentes;
};

class TOKA_EMP_TREDZVARALIQISS : public TOKA_EMP_TREDZVARALIQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TREDZVARALIQISS, TOKA_EMP_TREDZVARALIQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZVARALIQPADRAOMGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMISS)
  KVT_COLUNA_CURRENCY(BASEISS)
  KVT_COLUNA_CURRENCY(REDBCISS)
  KVT_COLUNA_CURRENCY(BASEREDISS)
  KVT_COLUNA_CURRENCY(ALIQISS)
  KVT_COLUNA_CURRENCY(VLRISS)
  KVT_COLUNA_CURRENCY(ISENTASISS)
  KVT_COLUNA_CURRENCY(OUTRASISS)
};

class TOKA_EMP_TREDZVARALIQISSMGR : public TOKA_EMP_TREDZVARALIQISS {
  KVT_CLASS(TOKA_EMP_TREDZVARALIQISSMGR, TOKA_EMP_TREDZVARALIQISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZVARALIQISS)

  // Dataset "tbOKA_EMP_TREDZVARALIQISS"; see the creation table of the totals by rate.
  static TOKA_EMP_TREDZVARALIQISSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMemory,
                                                bool prHugeFileForTpIntegracao);
  bool Inicializa() override;

  // The highest BDORDEMISS of the loaded rows. Not an override: through the base class the answer
  // stays the base's 0.
  int getUltimaOrdem() const;

  static int GetOrdemISS(TComponent* prOwner, int prCodEmp, int prChaveRedZ, Currency prAliqISS, bool prMostraMsgDlg);

  TOKA_EMP_TREDZC425ALIQISSMGR* GetDAORedZC425AliqISS() const;
  TStringList* GetListaAliqExistentes() const { return FListaAliqExistentes.get(); }
  void Show(TComponent* prSender);

private:
  std::unique_ptr<TStringList> FListaAliqExistentes;
};

}  // namespace escrita
