#pragma once
// Other-document entries, register F100 (OKA_EMP_TMOVDEMAISDOC_F100): the record, and the manager
// with the record check of imported rows, the listing and the totals.

#include <string>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TMOVDEMAISDOC_F100 : public TLancamentoPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVDEMAISDOC_F100, TLancamentoPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoPadraoMGR)

  // The participant with a variant setter, so that Null can be written.
  KVT_SET_VARIANT(SetCODTER, "BDCODTER")
  KVT_COLUNA_INTEGER(IND_OPER)  // 1 acquisition, 2 and 3 revenue, 0 not informed
  KVT_COLUNA_DATA(DT_OPER)
  KVT_COLUNA_DATA(DATAPGTO)
  KVT_COLUNA_CURRENCY(VL_OPER)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_CURRENCY(VL_BC_PIS)
  KVT_COLUNA_CURRENCY(ALIQ_PIS)
  KVT_COLUNA_CURRENCY(VLR_PIS)
  KVT_COLUNA_CURRENCY(VL_BC_COFINS)
  KVT_COLUNA_CURRENCY(ALIQ_COFINS)
  KVT_COLUNA_CURRENCY(VLR_COFINS)
  KVT_COLUNA_INTEGER(NAT_BC_CRED)
  KVT_COLUNA_INTEGER(IND_ORIG_CRED)
  KVT_COLUNA_INTEGER(CODNATREC)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODTIPODOC)
  KVT_COLUNA_STRING(NUMDOC)  // "" or "0" when none
  KVT_COLUNA_STRING(DESC_DOC_OPER)
  KVT_COLUNA_INTEGER(CODCENTRO)
  KVT_COLUNA_INTEGER(CODTPCC)
  KVT_COLUNA_INTEGER(ORDENATVPREV)
  KVT_COLUNA_INTEGER(CHAVECONT)
  KVT_COLUNA_CURRENCY(VLRCOMISSAO)
  KVT_COLUNA_INTEGER(CODPLAPADRAO)
  KVT_COLUNA_INTEGER(CODTPLA)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_INTEGER(CODMOEDAS)

  bool Inicializa() override;
};

// Working copies of the current entry that its accounting reads (refreshed from the row, except in
// a validation pass, where the re-accounting fills them).
struct TTrabalhoDemaisDocumentos {
  Currency ValorOperacao;
  Currency ValorPis;
  Currency ValorCofins;
  int NAT_BC_CRED = 0;
  int CODTIPODOC = 0;
  int CONDPGTO = -1;
  int IND_OPER = 0;
  int CodParticipante = 0;
  bool ValidarLancamento = false;
  bool NAOCONTABILIZA = false;
  bool CONTABAUTOFOLHA = false;
  bool AUTONOMO = false;
};

class TOKA_EMP_TMOVDEMAISDOC_F100MGR : public TOKA_EMP_TMOVDEMAISDOC_F100 {
  KVT_CLASS(TOKA_EMP_TMOVDEMAISDOC_F100MGR, TOKA_EMP_TMOVDEMAISDOC_F100)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEMAISDOC_F100)

  // Table OKA_EMP_TMOVDEMAISDOC_F100, dataset "TBOKA_EMP_TMOVDEMAISDOC_F100"; tpIntegracao with
  // prIntegracao, else tpTable. The accounting service (kind 100) is made with it.
  static TOKA_EMP_TMOVDEMAISDOC_F100MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;

  // The accounting company of the entry's SCP (TEMPRESAS_SCP.BDCODEMPSCP); 0 without SCP.
  int GetCodEmpSCP();

  // Opens the listing: every entry (restricted by prWhere, a program-built condition, when given)
  // with the descriptions, users, SCP, factoring, currency and withholdings joined; competence of
  // the workstation's reference.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());

  // Totals by participant, document type and operation type for the company condition prEmpresa
  // (program-built) and month prMes (1..12) of prAno, or the whole year when prMes is 0.
  std::string GetConsultaTotalLanTerceiro(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                          const std::string& prSQLConsulta) override;
  std::string GetConsultaTotalTipoDocumento(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                            const std::string& prSQLConsulta) override;
  std::string GetConsultaTotalTipoOperacao(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                           const std::string& prSQLConsulta) override;

  // The check of an imported row: period lock and participant (base), duplicate, the F100 rules and
  // the factoring verdict of the import; a row without messages has its accounting staged.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  void SetDAONotasExistentes(const Variant& prEmpresa, const std::string& prFiltro) override;

  // Writes into every row the item of prDaoProd linked to the file's item code (BDCODPRODARQ).
  void VinculaProdutos(TDAOFactory* prDaoProd);

  TTrabalhoDemaisDocumentos& Trabalho() { return FTrabalho; }

protected:
  // Stages the accounting of the current imported row (after a clean record check).
  virtual void GeraContabilizacaoImportacao() {}

  TTrabalhoDemaisDocumentos FTrabalho;

private:
  enum TTotalDemDoc { ttdTerceiro, ttdTipoDocumento, ttdTipoOperacao };
  std::string MontaConsultaTotal(TTotalDemDoc prTipo, const TTextoSQL& prEmpresa, int prMes, int prAno);
};

}  // namespace escrita
