#pragma once
// Incoming goods entries (OKA_EMP_TMOVENT).

#include "entries/headers/uLancamentoEntSaiMGR.h"

namespace escrita {

class TLancamentoEntrada : public TLancamentoEntSaiMGR {
  KVT_CLASS(TLancamentoEntrada, TLancamentoEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntSaiMGR)

  KVT_COLUNA_DATA(DATAENTRADAENT)
};

class TLancamentoEntradaMGR : public TLancamentoEntrada {
  KVT_CLASS(TLancamentoEntradaMGR, TLancamentoEntrada)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntrada)

  // Table OKA_EMP_TMOVENT, dataset "tbMovimentoEntrada"; tpIntegracao with prIntegracao, else tpTable.
  static TLancamentoEntradaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // Checks of an incoming header: those of the goods base, then the entry date against the issue
  // date, a cancelled note issued by the participant, an NFC-e the recipient does not keep.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  void GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) override;

  // Opens the list of the entries selected by prWhere (a where clause, or empty) for the current
  // reference and keeps its text as SQLSegregacaoCFOP.
  void GetConsultaEntrada(const TTextoSQL& prWhere);
  // Opens the export list of the entries selected by prWhere.
  void GetConsultaEntradaExp(const TTextoSQL& prWhere);

  std::string GetSQLConsultaF9(const std::string& prCampoOrdem, const std::string& prFiltro, bool prAscendente,
                               bool prSomenteEstrutura, int prReferencia, bool prQualquerParte,
                               const std::string& prCampoFiltro, const std::string& prSelect) override {
    (void)prCampoOrdem; (void)prAscendente; (void)prSomenteEstrutura; (void)prReferencia;
    return MontaSQLConsultaF9("ent", prFiltro, prQualquerParte, prCampoFiltro, prSelect);
  }
};

}  // namespace escrita
