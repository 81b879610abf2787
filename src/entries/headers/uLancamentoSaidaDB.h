#pragma once
// Outgoing goods entries, exits (OKA_EMP_TMOVSAI).

#include "entries/headers/uLancamentoEntSaiMGR.h"

namespace escrita {

class TLancamentoSaida : public TLancamentoEntSaiMGR {
  KVT_CLASS(TLancamentoSaida, TLancamentoEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntSaiMGR)

  KVT_COLUNA_DATA(DATASAIDA)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODEQUIPSAT)
  KVT_COLUNA_STRING(CNPJDESTCFE)
  KVT_COLUNA_INTEGER(CHAVETALON)
  KVT_COLUNA_INTEGER(TIPOENERGIA)
  KVT_COLUNA_CURRENCY(VLRTOTPIS)
  KVT_COLUNA_CURRENCY(VLRTOTCOFINS)
  KVT_COLUNA_CURRENCY(VLRTOTPISST)
  KVT_COLUNA_CURRENCY(VLRTOTCOFINSST)
  KVT_COLUNA_CURRENCY(VLRTOTOUT)
};

class TLancamentoSaidaMGR : public TLancamentoSaida {
  KVT_CLASS(TLancamentoSaidaMGR, TLancamentoSaida)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoSaida)

  // Table OKA_EMP_TMOVSAI ("TMP_OKA_EMP_TMOVSAI_TEMP" with prHugeFileForTpIntegracao, flushed in
  // packets of 5000 in import mode), dataset "tbMovimentoSaida"; tpIntegracao with prIntegracao.
  static TLancamentoSaidaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false);

  // Checks of an exit header: those of the goods base, then the exit date against the issue date
  // and the collection city of transport documents. Item checks are skipped in bulk mode.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  void GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) override;

  // Opens the list of the entries selected by prWhere (a where clause, or empty) for the current
  // reference and keeps its text as SQLSegregacaoCFOP.
  void GetConsultaSaida(const TTextoSQL& prWhere);
  // Opens the export list of the entries selected by prWhere.
  void GetConsultaSaidaExp(const TTextoSQL& prWhere);

  std::string GetSQLConsultaF9(const std::string& prCampoOrdem, const std::string& prFiltro, bool prAscendente,
                               bool prSomenteEstrutura, int prReferencia, bool prQualquerParte,
                               const std::string& prCampoFiltro, const std::string& prSelect) override {
    (void)prCampoOrdem; (void)prAscendente; (void)prSomenteEstrutura; (void)prReferencia;
    return MontaSQLConsultaF9("sai", prFiltro, prQualquerParte, prCampoFiltro, prSelect);
  }

  // The next document number of a species, series and model of the company: the largest last
  // number + 1 (1 when there is none), species and series compared in upper case.
  int GetNovoNumeroDocumento(int prCodEmp, const std::string& prEspecie, const std::string& prSerie, int prModelo);
};

}  // namespace escrita
