#pragma once
// The block M assessment of PIS and COFINS (registers M100 to M810 of the EFD Contribuições) and its
// header (OKA_EMP_TBLOCOMGER): the run picks the companies, checks their EFD Contribuições
// parameters, removes the earlier assessment of the reference (a regular run the regular and the
// rectifying one, a rectifying run the rectifying one alone) and calls the database's assessment
// (SP_APURACAO_BLOCOM), which writes the header, the M200/M600 fields, the register rows the export
// copies and the problems it found (OKA_INCON_BLOCOM); then, in the same transaction, prepares the
// postings of the tax due (SP_APURACAO_BLOCOM_ONLINE) and writes them with keys and a transaction of
// the application server (SP_APURACAO_BLOCOM_CONTABILIZAR). A failing assessment posts nothing.
// The month's withholdings at the source reach the assessment through the export's own reading of
// the entries (PreparaRetencoes), so that F600, the deductions of M200/M600 and 1300/1700 agree.
// A closed period is assessed again only as a rectifying assessment the user confirms, posted on an
// accounting date outside the locks (GetValidaEmpresa).

#include <string>
#include <utility>
#include <vector>

#include "assessment/engine/uGIA_PADRAO.h"
#include "platform/rtl/DateTime.h"

namespace escrita {
class TBloqueioLancamento_KVT;
class TInconsistencias_KVT;
class TLogEvent;
}

namespace escrita::contribuicoes {

class TOKA_EMP_TBLOCOMGER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TBLOCOMGER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONF)
  KVT_COLUNA_INTEGER(CODMATRIZ)
  KVT_COLUNA_INTEGER(RETIFICADORA)

  void SetNomeCampoTabela() override {}
};

// The date object handed to "TfrDataContabilizacao" beside the entry-lock checker: the suggested
// accounting date (the first day of the run's first reference). The screen leaves its answer in the
// checker (SetDataContabilizacao).
class TDataContabilizacaoTela : public TObject {
public:
  TDateTime Data;
};

class TOKA_EMP_TBLOCOMGERMGR : public TOKA_EMP_TBLOCOMGER {
  KVT_CLASS(TOKA_EMP_TBLOCOMGERMGR, TOKA_EMP_TBLOCOMGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBLOCOMGER)

  // "tbOKA_EMP_TBLOCOMGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TBLOCOMGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  void SetVerificarInconsistencias(bool p) { FVerificarInconsistencias = p; }
  // A rectifying assessment (the host's choice; a closed period the user confirms turns the run of
  // that company into one). Each company starts from the host's choice and date.
  void SetCriarGuiaComplementar(bool p) { FCriarGuiaComplementar = FGuiaComplementarHost = p; }
  bool GetCriarGuiaComplementar() const { return FCriarGuiaComplementar; }
  void SetAjusteSCP(bool p) { FAjusteSCP = p; }
  // The accounting date of a rectifying assessment (empty: the last day of the reference).
  void SetDataContabilizacaoPeriodoBloqueado(TDateTime p) { FDataContabilizacao = FDataContabilizacaoHost = p; }
  TDateTime GetDataContabilizacaoPeriodoBloqueado() const { return FDataContabilizacao; }
  // "S" when the user confirmed the rectifying assessment of a closed period, "N" when not.
  void SetClicouImpostoComPeriodoEncerrado(const std::string& p) { FClicouImpostoComPeriodoEncerrado = p; }
  const std::string& GetClicouImpostoComPeriodoEncerrado() const { return FClicouImpostoComPeriodoEncerrado; }
  // The entry-lock checker of the run (created on first use when none is given; not owned when given).
  void SetBloqueioLancamento(TBloqueioLancamento_KVT* p) { FBloqueioLancamento = p; }

  // Assessment table "OKA_EMP_TBLOCOMGER", configuration column "BDCODCONFBLOCOM".
  void SetNomeCampoTabela() override;
  // A company whose period (first day of the first reference to the last of the last) is closed or
  // locked for the run: with a regular assessment in the range, the user is asked whether a
  // rectifying one is made ("Sim": the company runs as rectifying, its accounting date asked on
  // "TfrDataContabilizacao" until a date outside the locks or none; no date, "Não", no regular
  // assessment or nobody to answer: the company is not assessed, the lock's message on the run's
  // list). A company without EFD Contribuições parameters at the first reference is not assessed:
  // attention "Empresa N: Configuração de integração com o Sped Contribuições não informada!".
  bool GetValidaEmpresa(int prEmpresa) override;
  // Whether the company (as head office) has a regular assessment between the run's references.
  bool PossuiApuracao(int prEmpresa);
  // The accounting date of a rectifying assessment of a closed period (see GetValidaEmpresa); empty
  // when the user gave none.
  void GetDataContabilizacao(int prEmpresa);
  // Nothing: SP_APURACAO_BLOCOM removes the earlier assessment of the current company and reference
  // (see the top), with its postings, in the transaction that writes the new one.
  void ExcluiApuracaoAnterior() override;
  // A DACON worksheet of the company and reference (OKA_EMP_TDACONGER): the reference is skipped
  // with "Empresa e referência MM/AAAA - Para efetuar a apuração do bloco M deve ser excluída a
  // apuração do PIS/Cofins lucro real deste período!" on the run's list.
  bool ExisteApuracao() override;
  // The assessment of the current company and reference (SP_APURACAO_BLOCOM), in one transaction.
  void CalculaValoresIniciais() override;
  // The four gross-revenue formulas of register 0111 in the company's EFD Contribuições parameters
  // in force at the reference, evaluated by the run's formula engine over the month (the head
  // office with its branches, as the file's 0111) and handed to the assessment
  // (TMP_OKA_EMP_TBLOCOM_0110_TEMP), which apportions the common credits by them; an empty formula
  // gives 0 and, all four 0, the assessment apportions by the month's exits. A formula that does not
  // evaluate raises naming its revenue.
  void CarregaFormulasConfiguracoesSped();
  // The companies and references this run assessed (and posted), in order; a company the run
  // skipped (closed period, no parameters) is not among them.
  const std::vector<std::pair<int, int>>& GetApuradas() const { return FApuradas; }
  void CalculaPrincipal() override {}
  void Gravar() override {}

  // Posts what is prepared for company prLivros at prRef (nothing prepared: no keys, no call);
  // prMatriz > 0 names the head office of a branch. Raises on a failing statement.
  void ContabilizaEmpresa(int prLivros, int prRef, int prMatriz = 0);
  // Posts the current company and reference's assessment: with the SCP option each SCP of the
  // company and of its branches in its own books (the SCP's own assessment); when the branches keep
  // books of their own, each branch's share of the tax due in its books (links under the head
  // office), then the head office's share; otherwise the whole in the company's books.
  void ContabilizaApuracao();
  // Posts again every assessment of the company (as head office) from prRefIni to prRefFim (0: no
  // end): per reference and kind, in one transaction, the links and postings of that assessment
  // deleted, prepared again and posted, those of its SCPs (and its own, when the company is an SCP)
  // included whatever the SCP option, and its branches' shares when they keep books of their own; a
  // failure keeps that reference's earlier postings, is told on the run's inconsistency list and
  // the next reference goes on. The SCPs' preparation is told whether the company kept its branches'
  // books apart at the reference before ("FALSE" at the first one). Answers the references that
  // failed.
  int ReContabiliza(int prEmpresa, int prRefIni, int prRefFim);

  // The withholdings at the source of head office prMatriz (with its branches) at prRef, as the
  // export gathers them for F600, into the work table the assessment reads
  // (TMP_OKA_EMP_TBLOCOM_F600_TEMP): the assessment stores them, deducts them and keeps their
  // control (1300/1700).
  void PreparaRetencoes(int prMatriz, int prRef);

  // The problems the assessment recorded (OKA_INCON_BLOCOM) of the head offices prEmpresas at
  // prRefIni (through prRefFim when it is 1 or more) as messages of prInconsistencia, each template's
  // "#ReplaceN#" filled by the N-th value of its own row, wherever it stands in the template (values
  // separated by "¨"; codes 13 to 21
  // and 27 to 30 skip the first two, the accounting error's own data; the first placeholder of codes
  // 6 and 7 is the company's incidence); codes 3 and 12 only before 202401. Then the rectifying
  // assessments the procedure found unchanged (code 31) are removed whole (SP_APURACAO_BLOCOM_EXCLUIR),
  // each told on prLogEvent. At most 5000 rows. Nothing when prRefIni is 0 or there is no list.
  // prRetificadora 0 or 1 keeps the problems of that kind of assessment alone (-1: both).
  void GetInconsistencias(TComponent* prOwner, TInconsistencias_KVT* prInconsistencia,
                          const std::vector<int>& prEmpresas, int prRefIni, int prRefFim,
                          TLogEvent* prLogEvent = nullptr, int prRetificadora = -1);

  // "EXECUTE PROCEDURE SP_APURACAO_BLOCOM(emp, ref, 'TRUE'|'FALSE', 'TRUE'|'FALSE', 1|0, 'TRUE'|'FALSE');"
  std::string GetSQLApuracao(int prEmp, int prRef, bool prFilialSeparado, bool prSCP) const;
  // Whether the company's branches keep books of their own at the reference (its latest monthly
  // accounting parameters at or before it; false when none).
  bool ContabilizaFilialSeparado(int prEmpresa, int prRef);

private:
  bool FVerificarInconsistencias = true;
  bool FCriarGuiaComplementar = false;
  bool FGuiaComplementarHost = false;
  bool FAjusteSCP = false;
  TDateTime FDataContabilizacao;
  TDateTime FDataContabilizacaoHost;
  std::string FClicouImpostoComPeriodoEncerrado = "N";
  TBloqueioLancamento_KVT* FBloqueioLancamento = nullptr;
  std::vector<std::pair<int, int>> FApuradas;
  // The branches of head office prMatriz, by code.
  std::vector<int> Filiais(int prMatriz);
  // The SCP companies of the company and of its branches (and the company itself when prPropria and
  // it is an SCP), each with its owner, by code.
  std::vector<std::pair<int, int>> SCPs(int prEmpresa, bool prPropria);
  // Prepares the postings of books prLivros at prRef (SP_APURACAO_BLOCOM_ONLINE) under the
  // configuration of prMatriz.
  void Prepara(int prLivros, int prRef, int prMatriz, bool prFilial, bool prSCP);
  // The statement that posts company prLivros at prRef with keys from prChave and transaction
  // prTransacao.
  std::string GetSQLContabilizar(int prLivros, int prRef, int prChave, int prTransacao, int prMatriz) const;
};

}  // namespace escrita::contribuicoes
