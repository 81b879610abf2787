#pragma once
// Re-accounting of a company's period: the incoming, outgoing and service entries replay their item
// lines through the item manager of their kind (a validating pass over every item, then a
// generating pass), and the Redução Z readings replay their per-CFOP line groups the same way. A
// kind is written only when its validation found nothing: the links of the old postings of the
// chosen posting families are deleted and the new postings written, all in the kind's one
// transaction. Kinds are independent: one may be aborted while the next is written.
// The run holds the period of its kinds from its start to its end (TReservaPeriodoRecontabilizacao):
// saves of entries of the period and other runs of them wait for it and are then refused. The
// period is read in blocks of entries, so that the work and the memory per entry stay the same
// whatever its size.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TBloqueioLancamento_KVT;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TfrStatusProcesso;
class TInconsistencias_KVT;
class TLancamentoItemPadraoMGR;
class TSQLMGR;

// One group of a reading's per-CFOP lines (same nature, payment condition and participant) with
// the reading's values, as the posting of the group receives it.
struct TGrupoRecontabilizacaoRedZ {
  int CodEmp = 0;
  int Chave = 0;         // the reading's key
  int OrdemVarCFOP = 0;  // the reading's smallest line order (0 without lines)
  int CodNat = 0;        // 0: the reading has no line
  int CondPgto = 0;
  Variant CodTer;
  Currency ValDescICMS;  // the reading's ICMS discount
  Currency VlrContab, VlrICMS, VlrST, VlrPIS, VlrCOFINS;
  // What the process hands for this group.
  Currency DescontoRedz;  // the reading's discount for its first accounted group, 0 for the others
  int NECF = 0;           // the machine's number
  int CFIni = 0, CFFim = 0, REZD = 0;
  TDateTime DataRedZ;
  std::string Especie, Serie;
};

// The posting of the Redução Z groups: the per-CFOP line manager of the Redução Z area, made
// through the factory that area installs. Each group is validated (validation on) or posted into
// the manager's accounting engine; Contabilizar writes what was posted after the deletions.
class TContabilizaGrupoRedZ {
public:
  virtual ~TContabilizaGrupoRedZ() = default;
  // The company's on-line parameters, its account configuration and the list of problems.
  virtual void Prepara(int prEmpresa, TInconsistencias_KVT* prInconsistencia) = 0;
  virtual void SetValidando(bool prValidando) = 0;
  virtual void ContabilizaGrupo(const TGrupoRecontabilizacaoRedZ& prGrupo) = 0;
  virtual void Contabilizar(const std::vector<std::string>& prExclusoes) = 0;
};
using TFabricaContabilizaGrupoRedZ = std::function<std::unique_ptr<TContabilizaGrupoRedZ>(TComponent* prOwner)>;

class TProcessoRecontabilizacaoLancamento : public TDAOFactory {
  KVT_CLASS(TProcessoRecontabilizacaoLancamento, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  ~TProcessoRecontabilizacaoLancamento() override;

  // A SQL-only object ("dmKVTConsulta", "TBSQL", "TSQL") in re-accounting mode.
  static TProcessoRecontabilizacaoLancamento* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  // ---- Properties (handed by the caller, never freed here) ----
  void SetCodEmpresaEdit(TEdit_Codigo_Search_KVT* prEdit) { FCodEmpresaEdit = prEdit; }
  TEdit_Codigo_Search_KVT* GetCodEmpresaEdit() const { return FCodEmpresaEdit; }
  void SetDataIni(TEdit_Date_Padrao_KVT* prEdit) { FDataIni = prEdit; }
  TEdit_Date_Padrao_KVT* GetDataIni() const { return FDataIni; }
  void SetDataFim(TEdit_Date_Padrao_KVT* prEdit) { FDataFim = prEdit; }
  TEdit_Date_Padrao_KVT* GetDataFim() const { return FDataFim; }
  void SetTipoRecontabiliza(TTipoRecontabiliza* prTipo) { FTipoRecontabiliza = prTipo; }
  TTipoRecontabiliza* GetTipoRecontabiliza() const { return FTipoRecontabiliza; }
  void SetInconsistencia(TInconsistencias_KVT* prLista) { FInconsistencia = prLista; }
  TInconsistencias_KVT* GetInconsistencia() const { return FInconsistencia; }
  // Filter of the Redução Z readings (begins with WHERE; aliases redz and varcfop). It narrows the
  // readings regenerated and the readings whose links are deleted alike.
  void SetWhere(const TTextoSQL& prWhere) { FWhere = prWhere; }
  const TTextoSQL& GetWhere() const { return FWhere; }
  // True: re-accounting of the period; false: the Redução Z readings listed by an exchange plan in
  // TMP_OKA_EMP_TPLANOTROCATEMP.
  void SetRecontabilizando(bool prValor) { FRecontabilizando = prValor; }
  bool GetRecontabilizando() const { return FRecontabilizando; }

  // Runs the re-accounting; prOwner owns the status frames and managers made during the run.
  // "Processo concluido com sucesso!" is shown only when no kind was aborted.
  void Execute(TComponent* prOwner);
  // Whether the last Execute aborted a kind for inconsistencies.
  bool GetAbortouTipo() const { return FAbortouTipo; }

  // The posting of the Redução Z groups (installed by the Redução Z area; none: that kind cannot run).
  static void SetFabricaContabilizaGrupoRedZ(TFabricaContabilizaGrupoRedZ prFabrica);
  static bool TemFabricaContabilizaGrupoRedZ();

  // ---- Statements (program text) ----
  // Fragments of BDCLASSIFBUSCA of the chosen families of the kind (ICMS, PIS, COFINS, IPI, ISS,
  // entry data: those of every kind, then the kind's own).
  static std::vector<std::string> GetFragmentosFamilias(TTipoLancamentoYKTroca prTipo,
                                                        const TTipoRecontabiliza& prEscolhas);
  // The period condition of the kind's header alias prAlias (company, period column between the
  // dates, both inclusive).
  static std::string GetSQLCondicaoPeriodo(TTipoLancamentoYKTroca prTipo, const std::string& prAlias, int prEmpresa,
                                         TDateTime prDataIni, TDateTime prDataFim);
  // The two deletions of the kind's links (item links, then apportionment links) of the old
  // postings of the chosen families of the period's entries. Raises when no family is chosen.
  static std::vector<std::string> GetSQLDeletaVinculos(TTipoLancamentoYKTroca prTipo, int prEmpresa,
                                                       TDateTime prDataIni, TDateTime prDataFim,
                                                       const TTipoRecontabiliza& prEscolhas);
  // The readings the Redução Z kind regenerates, as a condition on the reading alias prAlias: in
  // re-accounting mode the company's readings of the period, otherwise those the exchange plan
  // lists; both narrowed by the filter.
  std::string GetSQLSelecaoRedZ(const std::string& prAlias, int prEmpresa, TDateTime prDataIni, TDateTime prDataFim) const;
  // The deletion of every link of the readings regenerated (every posting family is regenerated).
  std::string GetSQLDeletaVinculosRedZ(int prEmpresa, TDateTime prDataIni, TDateTime prDataFim) const;
  // The readings of the kind (every column, the machine's number, series, species and series, and
  // the net sale bdvlrVendLiq) and their line groups.
  std::string GetSQLLeiturasRedZ(int prEmpresa, TDateTime prDataIni, TDateTime prDataFim) const;
  std::string GetSQLGruposRedZ(int prEmpresa, TDateTime prDataIni, TDateTime prDataFim) const;

  // The messages of the run.
  static constexpr const char* cMsgSucesso = "Processo concluido com sucesso!";
  static std::string GetMensagemAbortado(TTipoLancamentoYKTroca prTipo);

protected:
  // The generation of one item (validating or posting, as the item manager's flag says) with its
  // first-of-entry flag.
  virtual void GeraItem(TLancamentoItemPadraoMGR& prItem, bool prPrimeiroDoLancamento);
  // The posting object of the Redução Z groups (the installed factory's).
  virtual std::unique_ptr<TContabilizaGrupoRedZ> CriaContabilizaGrupoRedZ(TComponent* prOwner);
  // The lock check of a kind's screen for the period.
  virtual bool PeriodoBloqueado(const std::string& prTela);

private:
  // Puts the item manager back and finalises the status frame of a kind, whatever happened.
  struct TFimTipo {
    TProcessoRecontabilizacaoLancamento* P = nullptr;
    TLancamentoItemPadraoMGR* Item = nullptr;
    TFimTipo(TProcessoRecontabilizacaoLancamento* prP) : P(prP) {}
    TFimTipo(TFimTipo&& o) noexcept : P(o.P), Item(o.Item) { o.P = nullptr, o.Item = nullptr; }
    TFimTipo(const TFimTipo&) = delete;
    ~TFimTipo();
  };
  // Start of a kind: empty delete list, flag cleared, the status frame on prDono with its label.
  TFimTipo IniciaTipo(TComponent* prDono, const std::string& prRotulo);
  void ExecutaTipo();
  void ExecutaTipoLancamento();
  void ExecutaReducaoZ();
  // Inconsistencies found by a validating pass: shows them and marks the kind.
  void FimValidacao();
  int QtdInconsistencias() const;
  int Empresa() const;
  TDateTime DataInicial() const;
  TDateTime DataFinal() const;

  TComponent* FOwnerExecucao = nullptr;
  TEdit_Codigo_Search_KVT* FCodEmpresaEdit = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  TTipoRecontabiliza* FTipoRecontabiliza = nullptr;
  TInconsistencias_KVT* FInconsistencia = nullptr;
  TTextoSQL FWhere;
  bool FRecontabilizando = true;
  bool FInconsistenciaEncontrada = false;
  bool FAbortouTipo = false;

  // State of one kind.
  TTipoLancamentoYKTroca FTipoLancamento = tltNenhum;
  std::vector<std::string> FListaDelete;
  TfrStatusProcesso* FStatus = nullptr;
  std::string FChaveAnterior;
  int FQtdItens = 0;
  int FQtdInconsistenciasAntes = 0;  // the list's count when the kind began
  TBloqueioLancamento_KVT* FBloqueio = nullptr;
};

}  // namespace escrita
