#pragma once
// Outgoing goods entries, exits (OKA_EMP_TMOVSAI).

#include <string>
#include <vector>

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

class TOKA_EMP_TMOVSAICTRMGR;
class TOKA_EMP_TMOVSAIFUNRURALMGR;
class TImportacaoOKA_EMP_TMOVSAIFUNRURAL;

class TLancamentoSaidaMGR : public TLancamentoSaida {
  KVT_CLASS(TLancamentoSaidaMGR, TLancamentoSaida)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoSaida)
  ~TLancamentoSaidaMGR() override;

  // Table OKA_EMP_TMOVSAI ("TMP_OKA_EMP_TMOVSAI_TEMP" with prHugeFileForTpIntegracao, flushed in
  // packets of 5000 in import mode), dataset "tbMovimentoSaida"; tpIntegracao with prIntegracao.
  // Children by mode: communication data, Sintegra transport data, Funrural (with its import
  // writer on the query module), status histories; always the INSS deductions. Import: the
  // repeated-entry rules, the status history, the bulk session (bulk mode) or the staging structure,
  // the review tree and the CFOP totalizer.
  static TLancamentoSaidaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false);
  // prTotReg exit keys of the company from the application server: the highest of the block.
  static int GetChaveLancamento(int prEmpresa, int prChave, int prTotReg);

  bool Inicializa() override;

  // Checks of an exit header: those of the goods base, then the exit date against the issue date
  // and the collection city of transport documents. Item checks are skipped in bulk mode.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  void GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) override;

  std::string GetSQLConsultaF9(const std::string& prCampoOrdem, const std::string& prFiltro, bool prAscendente,
                               bool prSomenteEstrutura, int prReferencia, bool prQualquerParte,
                               const std::string& prCampoFiltro, const std::string& prSelect) override {
    (void)prCampoOrdem; (void)prAscendente; (void)prSomenteEstrutura; (void)prReferencia;
    return MontaSQLConsultaF9("sai", prFiltro, prQualquerParte, prCampoFiltro, prSelect);
  }

  // Opens the list of the exits selected by prWhere (a where clause, or empty) for the current
  // reference and keeps its text as SQLSegregacaoCFOP.
  void GetConsultaSaida(const TTextoSQL& prWhere);
  // Opens the export list: models 1 and 55 to foreign participants among the exits of prWhere.
  void GetConsultaSaidaExp(const TTextoSQL& prWhere);

  // The next document number of a species, series and model of the company: the largest last
  // number + 1 (1 when there is none), species and series compared in upper case.
  int GetNovoNumeroDocumento(int prCodEmp, const std::string& prEspecie, const std::string& prSerie, int prModelo);

  // ---- documents and settings ----------------------------------------------------------------
  // The goods-entry step, then the exit's city becomes prCodCid when it differs.
  void AjustaCidadeLancamento(int prCodCid) override;
  // Empties BDCHAVETALON while the row is being edited or inserted.
  void SetNullCHAVETALON();
  // The payroll test of the entry header base.
  bool PodeLancarFolha(bool prExclusao);
  bool GetLanProAutomatico() override;
  void SetDAONotasExistentes(const Variant& prEmpresa, const std::string& prFiltro) override;
  // Adds this manager to its consultation list when the list holds no manager of this class (in
  // bulk mode: none with a session).
  void AdicionarListaDAOConsulta();
  void SetDAOTerceirosExistentes() override;
  void pAlterarCsts() override;
  // Single-phase ICMS of an NF-e import (bulk mode).
  void BeforeCommit() override;

  // ---- bulk import ----------------------------------------------------------------------------
  // A changed participant of a staged exit refreshes its CNPJ, name and state (and its city when
  // it has none) from the participant.
  void SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                           TTipoLigacaoHugeFile prTipo) override;
  // Staged rows that edit an existing exit and changed participant leave before the commit.
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // The server's validation of the session (its findings go to OKA_INCON_TMOVSAI): the packet still
  // in memory is written to the session first; the accounts of the exits are checked and their
  // pre-accounting built by the server, and its account findings are added to prLista.
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // The review-tree query of the server's findings.
  std::string GetSQLInconsistencias_HugeFile() override;
  // The header and item checks of the review over the session's staged exits, each told as for an
  // exit held in memory and in the same order (an exit a lock holds is left to the lock's line); a
  // nature the company's actions move to the expected digit is moved in the session.
  void ChecaCabecalhosSessao(TInconsistencias_KVT* prLista);
  // Commits the session by the commit, accounting and payroll procedures in one script. Refused
  // together, the exits are written one at a time: those the database refuses alone are left out
  // (GetDocumentosRecusados), the others written.
  bool GravaTemporarioNaBase() override;
  // The session's consistent exits written into the stored tables in one script; false, with the
  // database's text (GetErroGravacao), when it refused them (nothing written).
  bool GravaSessao();
  // The statements of the commit script of the session (also for the review).
  std::vector<std::string> GetScriptGravacao();
  // Adds BDVLRMONOST into BDVLRST and BDVLRMONOCONTAB into BDVLRCONTAB of the session's staged items.
  void AtualizaICMSMono();

  // ---- members ------------------------------------------------------------------------------
  void SetDAOConhecimentoTransporteSintegra(TOKA_EMP_TMOVSAICTRMGR* prDao) { FDAOConhecimentoTransporteSintegra = prDao; }
  TOKA_EMP_TMOVSAICTRMGR* GetDAOConhecimentoTransporteSintegra() const { return FDAOConhecimentoTransporteSintegra; }
  void SetOKA_EMP_TMOVSAIFUNRURAL(TOKA_EMP_TMOVSAIFUNRURALMGR* prDao) { FOKA_EMP_TMOVSAIFUNRURAL = prDao; }
  TOKA_EMP_TMOVSAIFUNRURALMGR* GetOKA_EMP_TMOVSAIFUNRURAL() const { return FOKA_EMP_TMOVSAIFUNRURAL; }
  void SetImportacaoOKA_EMP_TMOVSAIFUNRURAL(TImportacaoOKA_EMP_TMOVSAIFUNRURAL* prObj) {
    FImportacaoOKA_EMP_TMOVSAIFUNRURAL = prObj;
  }
  TImportacaoOKA_EMP_TMOVSAIFUNRURAL* GetImportacaoOKA_EMP_TMOVSAIFUNRURAL() const {
    return FImportacaoOKA_EMP_TMOVSAIFUNRURAL;
  }

private:
  // Writes the packets still in memory (the staged children's, then the header's) to the session.
  void DescarregaPacote();

  TOKA_EMP_TMOVSAICTRMGR* FDAOConhecimentoTransporteSintegra = nullptr;  // owned
  TOKA_EMP_TMOVSAIFUNRURALMGR* FOKA_EMP_TMOVSAIFUNRURAL = nullptr;
  TImportacaoOKA_EMP_TMOVSAIFUNRURAL* FImportacaoOKA_EMP_TMOVSAIFUNRURAL = nullptr;  // owned
};

}  // namespace escrita
