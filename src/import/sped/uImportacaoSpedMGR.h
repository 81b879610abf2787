#pragma once
// TImportacaoSpedMGR: the importer of one EFD ICMS/IPI or EFD Contribuições file of one company and
// period. Execute checks that the file opens with the company's 0000 line, reads it line by line in
// the streamed reader, hands each register line to the dispatcher (SetDados), which runs the
// register's handler when its option is on, and ends with the review (attended runs) or the
// completion of the session (scheduled and client-file runs). An EFD Contribuições file with other
// establishments registered in the database offers each as an import of its own.
//
// The handlers of the registers are added with SetHandlerRegistro by the units that build them; a
// register whose option is on and that has no handler yet gets one informative line per code.
//
// Field n of a line is the n-th field of the layout counting the register code as field 1; field 0 is
// the empty text before the first bar. Texts are kept as read (a double quote stays one).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/framework/uEntradasSemParticipante.h"
#include "import/writers/uAjustesM220620Importacao.h"
#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/kvt/dao/MarcaRetidos.h"
#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/ConjuntoChaves.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TConferenciaLinhasSped;
class TCheckBox_Padrao_KVT;
class TOKA_BASE_TVINCMODESPMGR;
class TUtilImportacao_Padrao_Treeview;
class TEdit_Codigo_Search_KVT;
class TMaskEdit_Search;
class TEdit;
class TTextoSQL;
class TDadosTerceiro;
class TDadosEmpre;
class TDadosUnidImob;
class TDadosLanOperImob;
class TImportacaoSpedProducaoConjunta;
class TObservacaoMGR;
class TOKA_BASE_TCADINFCOMMGR;
class TUnidadeMedidaMGR;
class TTERCEIROMGR;
class TTERCEIRO_REFMGR;
class TNaturezaOperacaoMGR;
class TCADPRO_VINCMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TLancamentoServicoMGR;
class TOKA_BASE_TEQUIPASATMGR;
class TOKA_BASE_TCADMAQMRCMGR;
class TOKA_EMP_TREDZMGR;
class TOKA_EMP_TMOVDEMAISDOC_F100MGR;
class TImportacaoCadTerceiros;
class TImportacaoK200;
class TImportacaoK210;
class TImportacaoK220;
class TImportacaoK230K250;
class TImportacaoK260;
class TImportacaoK270;
class TImportacaoK280;
class TImportacaoLancamentoEntrada;
class TImportacaoLancamentoSaida;
class TMovParEntMGR;
class TMovParSaiMGR;
class TOKA_EMP_TCADTANQUEMGR;
class TOKA_EMP_TCADBOMBAMGR;
class TOKA_EMP_TCADBICOMGR;
class TOKA_EMP_TMOVCOMBMGR;
class TOKA_EMP_TMOVINVMGR;
class TOKA_EMP_TMOVOPECARTAOMGR;
class TOKA_EMP_TMOVOPECARTAO1601MGR;
class TImportacaoCadProdutos;
class TImportacaoObservacao;
class TImportacaoC100Ent;
class TImportacaoC100Sai;
class TOKA_EMP_TC100ENTMGR;
class TOKA_EMP_TC100SAIMGR;
class TLancamentoItemEntradaMGR;
class TLancamentoItemSaidaMGR;
class TImportacaoItemLancamentoEntrada;
class TImportacaoItemLancamentoSaida;
class TImportacaoItemLancamentoEntSai;
class TImportacaoMovProEnt;
class TImportacaoMovProSai;
class TImportacaoMovProPadrao;
class TImportacaoC190Padrao;
class TImportacaoC190ENT;
class TImportacaoC190SAI;
class TOKA_EMP_TC190ENTMGR;
class TOKA_EMP_TC190SAIMGR;
class TLancamentoPadraoMGR;
class TLancamentoItemServicoMGR;
class TOKA_EMP_TA110MGR;
class TOKA_EMP_TA120MGR;
class TImportacaoLancamentoServico;
class TImportacaoItemLancamentoServico;
class TImportacaoA110;
class TImportacaoA120;
class TImportacaoA170;
class TImportacaoDemaisDocumentos;
class TOKA_BASE_TCADTIPODEMDOCMGR;
class TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR;
class TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR;
class TImportacaoLancamentoOperImobiliaria;
class TImportacaoLancamentoOperImobiliariaPagamento;

enum TTipoSped : int { SpedICMS = 0, SpedEFD = 1 };

// Header of the current document (not-given markers: -1, -1.0000, "#", date -1).
struct TLancamentoEntSaiFields {
  int FChave = 0, FCodTer = -1, FNumDocIni = -1, FNumDocFim = -1, FCONDPGTO = -1, FEmitente = -1, FCodSitNF = -1,
      FIndOper = -1, FAltCodTer = 0;
  TDateTime FDataEmissao = TDateTime(-1.0), FDataEntSai = TDateTime(-1.0);
  std::string FEspecie = "#", FSerie = "#", FSubSerie = "#", FChaveNFE = "#", FNomeTer, FModelo = "#",
              FSiglaUFTer = "#", FCGCTer, FIETer;
  bool FLancarNF = true;
  Currency FVlrContab, FVlrTotDoc, FVlrOutDespAc, FVlrFrete = Currency(-1), FDescontoNota = Currency(-1);
  std::string FCodTerLay = "#";
  bool FNotaDuplicada = false;
  Currency FVALORNOTA = Currency(-1);
  std::string FChaveSped;
  void LimpaLancamentoEntSaiFields();
};

// Fiscal item line of the current document.
// The participant a document header is written with, and its identity (see
// TImportacaoSpedMGR::ParticipanteCabecalho).
struct TParticipanteCabecalho {
  int FCodTer = -1, FAltCodTer = 0, FCodIBGE = 0;
  std::string FCNPJ, FIE, FSiglaUF;
  bool FPadraoCancelada = false;  // the default participant of cancelled documents was taken
};

struct TLancamentoItemEntSaiFields {
  int FChave = 0, FORDEM = 0, FCODNAT = -1, FAltCodOBS = 0;
  Currency FALIQICMS, FALIQST, FBASEICMS, FBASEIPI, FBASEST, FISENTASICMS, FISENTASIPI, FOUTRASICMS, FOUTRASIPI,
      FVLRIPI, FVLRST, FVLRICMS, FVLRCONTAB, FDESCONTO, FVLRFRETE, FBaseImcsOriginal, FVlrContOriginal, FSTOriginal,
      FOutImpOriginal, FIPIOriginal;
  Variant FCODOBS;
  std::string FNOMEOBS, FCSTICMS = "#";
  Currency FVLRICMS_UF_DESTLay;
  TLancamentoItemEntSaiFields() { LimpaLancamentoItemEntSaiFields(); }
  void LimpaLancamentoItemEntSaiFields();
};

// Product line of the current document.
struct TLancamentoProdutosFields {
  int FChave = 0, FORDEM = 0, FORDEMPRO = 0, FCODCTA = 0, FCODPROD = 0, FAltCODPROD = 0, FCODNATREC = 0,
      FCODEXPCSTIPI = -1, FCODNAT = 0;
  Variant FCODCSTCOF, FCODCSTICMS, FCODCSTPIS, FCODCSTIPI, FCODFATCON;
  std::string FDESCPROD, FMOVFISICO = "TRUE", FCSTICMS = "#", FCSTCOF = "#", FCSTPIS = "#", FAPEUNIMED,
      FCODNATPRODARQ, FORDEMPRODARQ, FCODPRODARQ = "#";
  Currency FQTDITEM, FVLRITEM, FVLRDESC, FVLRDESPACESSORIA, FREDBCICMS, FBCICMS, FBCPIS, FBCST, FBCIPI, FBCCOFINS,
      FBCISSQN, FALIQICMS, FALIQPIS, FALIQST, FALIQIPI, FALIQCOFINS, FVLRFCP, FALIQISSQN, FVLRICMS, FVLRPIS, FVLRST,
      FVLRIPI, FVLRCOFINS, FVLRISSQN, FVLRABATNT;
  std::string FPISCOFQTD = "#", FCHAVESPED;
  TLancamentoProdutosFields() { LimpaLancamentoProdutosFields(); }
  void LimpaLancamentoProdutosFields();
};

// Rate breakdown of the current item.
struct TVariasAliquotasFields {
  int FChave = 0, FORDEM = 0, FORDEMICMS = 0;
  Currency FBASEICMS, FREDICMS, FBASEREDICMS, FALIQICMS, FVLRICMS, FISENTASICMS, FOUTRASICMS;
};

// Fuel tank of a 1310 line.
struct TCadTanquesFields {
  int FCODTANQUEATU = 0, FNUMERO = 0, FAltCODPROD = 0, FAltCODTANQUE = 0, FCODPRO = 0;
  std::string FAPELIDO, FDESCPROD;
  TDateTime FDATAMOV;
  std::string FCodSaida;
  int FCAPTANQUE = 0;
  bool FInconsistencia = false;
  void LimpaCadTanquesFields();
};

// One D410 document of a D400 summary.
class TReg410 {
public:
  TReg410(Currency prICMS, Currency prBase, Currency prTotal) : FICMS(prICMS), FBase(prBase), FTotal(prTotal) {}
  Currency FICMS, FBase, FTotal;
};

// One buffer of a pass flushed by the CheckWrite family: its manager, the rows written since its
// last flush and, for the members that never split a document, the document of its last call (each
// member keeps its own: entries and exits have separate key sequences).
struct TPacoteSped {
  TDAOFactory* FDAO = nullptr;
  int FContador = 0;
  int FChaveAnterior = 0;
};

// How a member of the CheckWrite family decides (the forced call always flushes).
enum TModoPacote : int {
  mpSimples,       // nothing while the manager holds no rows; then at the packet size
  mpSemTesteVazio, // at the packet size, whatever the rows held
  mpExato,         // only when the counter equals the packet size
  mpDocumento      // at the packet size, but never while the current document is the one of the last call
};

// The check boxes of the options, in the order the unattended option set builds them.
#define ESCRITA_OPCOES_SPED(X)                                                                              \
  X(FEditCkParticipantes, SetEditCkParticipantes)                                                          \
  X(FEditCkObservacoes, SetEditCkObservacoes)                                                              \
  X(FEditCkProdutos, SetEditCkProdutos)                                                                    \
  X(FEditCkInfComplementares, SetEditCkInfComplementares)                                                  \
  X(FEditckSaida, SetEditckSaida)                                                                          \
  X(FEditckEntrada, SetEditckEntrada)                                                                      \
  X(FEditCkServico, SetEditCkServico)                                                                      \
  X(FEditckMRC, SetEditckMRC)                                                                              \
  X(FEditckCombustivel, SetEditckCombustivel)                                                              \
  X(FEditckApurICMS, SetEditckApurICMS)                                                                    \
  X(FEditckCTR, SetEditckCTR)                                                                              \
  X(FEditckLancamentoProduto, SetEditckLancamentoProduto)                                                  \
  X(FEditckOpeCartao, SetEditckOpeCartao)                                                                  \
  X(FEditCkProdutoEstoque, SetEditCkProdutoEstoque)                                                        \
  X(FEditCkAtivoImobilizado, SetEditCkAtivoImobilizado)                                                    \
  X(FEditckInventario, SetEditckInventario)                                                                \
  X(FEdit1100, SetEdit1100)                                                                                \
  X(FEditckDemaisDoc, SetEditckDemaisDoc)                                                                  \
  X(FEditckParcelamento, SetEditckParcelamento)                                                            \
  X(FF200OperacoesImobiliarias, SetF200OperacoesImobiliarias)

class TImportacaoSpedMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR, public IImportacaoKVT {
  KVT_CLASS(TImportacaoSpedMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoSpedMGR(TComponent* prOwner);
  ~TImportacaoSpedMGR() override;
  static TImportacaoSpedMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  // ---- Options (controls are handed, not owned; one never set counts as unchecked / empty) ----
#define ESCRITA_SETTER_OPCAO(Campo, Setter) \
  void Setter(TCheckBox_Padrao_KVT* prBox) { Campo = prBox; }
  ESCRITA_OPCOES_SPED(ESCRITA_SETTER_OPCAO)
#undef ESCRITA_SETTER_OPCAO
  void SetEditCodNatNotasCanc(TMaskEdit_Search* prEdit) { FEditCodNatNotasCanc = prEdit; }
  void SetEditCodTerNotasCanc(TEdit_Codigo_Search_KVT* prEdit) { FEditCodTerNotasCanc = prEdit; }
  void SetEditCodTerMod2(TEdit_Codigo_Search_KVT* prEdit) { FEditCodTerMod2 = prEdit; }
  void SetEditCodTerModelo65(TEdit_Codigo_Search_KVT* prEdit) { FEditCodTerModelo65 = prEdit; }
  void SetEditCODTERMRC(TEdit_Codigo_Search_KVT* prEdit) { FEditCODTERMRC = prEdit; }
  void SetEditCODOBSMRC(TEdit* prEdit) { FEditCODOBSMRC = prEdit; }
  void SetEditCONDPGTOMRC(TEdit* prEdit) { FEditCONDPGTOMRC = prEdit; }
  void SetEditEspecieMRC(TEdit* prEdit) { FEditEspecieMRC = prEdit; }
  void SetEditSerieMRC(TEdit* prEdit) { FEditSerieMRC = prEdit; }
  void SetEditTIPOMAQMRC(TEdit* prEdit) { FEditTIPOMAQMRC = prEdit; }
  void SetEditOBSERVACAOMRC(TEdit* prEdit) { FEditOBSERVACAOMRC = prEdit; }
  void SetEditServicoEspecie(TEdit* prEdit) { FEditServicoEspecie = prEdit; }
  void SetEditAquisicao(TEdit* prEdit) { FEditAquisicao = prEdit; }
  void SetEditSujeitoPag(TEdit* prEdit) { FEditSujeitoPag = prEdit; }
  void SetEditNaoSujeitoPag(TEdit* prEdit) { FEditNaoSujeitoPag = prEdit; }
  TMaskEdit_Search* GetEditCodNatNotasCanc() const { return FEditCodNatNotasCanc; }
  TEdit_Codigo_Search_KVT* GetEditCodTerNotasCanc() const { return FEditCodTerNotasCanc; }
  TEdit_Codigo_Search_KVT* GetEditCodTerMod2() const { return FEditCodTerMod2; }

  void SetEmpresa(int prCodEmp) { SetCodEmp(prCodEmp); }
  void SetTipoSped(TTipoSped prTipo) { FTipoSped = prTipo; }
  TTipoSped GetTipoSped() const { return FTipoSped; }
  void SetIsSpedContribuicoes(bool prSim) { FIsSpedContribuicoes = prSim; }
  bool GetIsSpedContribuicoes() const { return FIsSpedContribuicoes; }
  void SetVerificaNotasLancadas(bool prSim) { FVerificaNotasLancadas = prSim; }
  bool GetVerificaNotasLancadas() const { return FVerificaNotasLancadas; }
  void SetIgnoraData(bool prSim) { FIgnoraData = prSim; }
  bool GetIgnoraData() const { return FIgnoraData; }
  void SetCriaNodos(bool prSim) { FCriaNodos = prSim; }
  void SetConsideraCFOPCampo12C170(bool prSim) { FConsideraCFOPCampo12C170 = prSim; }
  bool GetConsideraCFOPCampo12C170() const { return FConsideraCFOPCampo12C170; }
  void SetConsideraMod99(bool prSim) { FConsideraMod99 = prSim; }
  bool GetConsideraMod99() const { return FConsideraMod99; }
  void SetCampo25Prod(bool prSim) { FCampo25Prod = prSim; }
  bool IsCampo25Prod() const { return FCampo25Prod; }
  void SetIsSpedTrovo(bool prSim) { FIsSpedfiscal = prSim; }
  void SetTrovoMovEnt(bool prSim) { FTrovoMovEnt = prSim; }
  void SetTrovoMovSai(bool prSim) { FTrovoMovSai = prSim; }
  void SetSpedTrovoTipoMov(const std::string& prTipo) { FSpedTrovoTipoMov = prTipo; }
  const std::string& GetSpedTrovoTipoMov() const { return FSpedTrovoTipoMov; }
  void SetAcoesInconsistenciaDAO(TDAOFactory* prDAO) { FAcoesInconsistenciaDAO = prDAO; }
  TDAOFactory* GetAcoesInconsistenciaDAO() const { return FAcoesInconsistenciaDAO; }
  void SetQtdNotas(int prQtd) { FQuantidadeArquivos = prQtd; }
  // A status frame of the caller (not owned): the one held before is freed, and the run shows its
  // progress there instead of making its own.
  void SetProgressBar(TfrStatusProcesso* prStatus);
  // The caller's findings list (not owned): the run's findings go there.
  void SetInconsistenciaKVT(TInconsistencias_KVT* prLista);
  // Widens the range of issue dates found outside the period: the latest before its start, the
  // earliest after its end.
  void SetDataBloqueio(TDateTime prData);
  TDateTime GetDataInicioBloqueio() const { return FDataInicioBloqueio; }
  TDateTime GetDataFinalBloqueio() const { return FDataFinalBloqueio; }
  // The file handed as a list of lines (unattended runs): read from the scheduler's file when one
  // is named for kinds 2 and 3, else from the lines themselves; a capture-service run reads them
  // from a copy in a private temporary folder, removed at the end of the run.
  void SetListaArquivos(const std::vector<std::string>& prLinhas, int prIDPulvo = 0);

  // ---- Running ----
  void Execute() override;
  // The unattended option set, then the managers and import objects of a pass, made anew each pass
  // (those of the pass before are freed): joint production (K290 to K302) with its handlers; its
  // managers join the review list with the block-K option.
  void CriaDAONodos() override;
  // Flushes every buffer of the pass to its session table (end of each pass and of the completion),
  // in a fixed order: observations, complementary information, units, products, Redução Z, exits,
  // entries, joint production, cash-register machines, SAT equipment.
  void CheckWrite() override;
  // The members of the family (prForce: flush whatever the counters). A manager that keeps its rows
  // in memory until the review (not in session mode) is never flushed: its rows would reach the
  // registry before the user confirms. Observations and complementary information raise their own
  // counter at each call; exits and entries raise theirs and never flush inside a document
  // (prChave: the current document); products flush only at a counter equal to the packet.
  void CheckWriteObservacao(bool prForce);
  void CheckWriteInformacaoComplementar(bool prForce);
  void CheckWriteUnidadeMedida(bool prForce);
  void CheckWriteProduto(bool prForce);
  void CheckWriteReducaoZ(bool prForce);
  void CheckWriteLancamentoSaida(bool prForce, int prChave = 0);
  void CheckWriteLancamentoEntrada(bool prForce, int prChave = 0);
  void CheckWriteCadMaqMRC(bool prForce);
  void CheckWriteEquipSatCfe(bool prForce);
  // One member: flushes prPacote's manager (and the details staged with it) by prModo; true when it
  // flushed.
  bool EnviaPacote(TPacoteSped& prPacote, bool prForce, TModoPacote prModo, int prChave = 0);
  // Rows of a manager not yet confirmed: those held in memory and, in session mode, those already
  // flushed to the session table (a flushed manager holds none in memory).
  static int QtdEncenados(TDAOFactory* prDAO);
  // The buffers of the pass (counters raised by the handlers).
  TPacoteSped FPacoteObservacao, FPacoteInfComp, FPacoteUnidadeMedida, FPacoteProduto, FPacoteRedZ, FPacoteLanSai,
      FPacoteMaqMrc, FPacoteEquipSatCfe, FPacoteLanEnt;
  // The entries' packet of the next passes: above 0 (the default, cPacoteEntradasSessao) the entries
  // are staged in their session with their children and flushed between documents at that counter;
  // 0 keeps them in memory until the review.
  static constexpr int cPacoteEntradasSessao = 2000;
  void SetPacoteEntradas(int prPacote) { FTamanhoPacoteEntradas = prPacote; }
  int GetPacoteEntradas() const { return FTamanhoPacoteEntradas; }
  int FTamanhoPacoteEntradas = cPacoteEntradasSessao;
  // The master/detail ties of the pass's managers (participants: their per-reference rows), then
  // AggregateRedZ.
  void SetAggregates();
  // The readings' ties, made anew (the aggregate list of the readings emptied first): readings:
  // C425, ICMS rate breakdown, ECF documents, C490, per-CFOP lines, ISS rate breakdown; ICMS rate
  // breakdown: its C425 rate rows; ECF documents: their items; ISS rate breakdown: its C425 ISS
  // rate rows; ECF items: C480. A reading's rows thus reach the session, and leave it, with it.
  void AggregateRedZ();
  // The review list in the order of the options (the joint production with the block-K option).
  void PreencherFListaDAO();
  // The managers of the pass in session mode, with their details in session mode: a run that fails
  // drops their rows (DescartaSessao).
  void SetListaSessaoDAO() override;
  // The data objects whose rows name registry rows of the run: the observations' (their codes are
  // replaced by the final ones at confirmation).
  void SetListaDAODependentes() override;
  // The columns of the pass's managers that name registry rows the run may stage, with the
  // registry's manager, handed to the managers whose review checks look there for a row marked as
  // new in the import (E113 and E240 participants).
  void SetListaDAOInconsistencias() override;
  std::map<const TDAOFactory*, std::map<std::string, TDAOFactory*>> FListasInconsistencia;

  // ---- Managers of a pass (owned; made anew by each CriaDAONodos) ----
  TNaturezaOperacaoMGR* FNaturezaOperacaoDAO = nullptr;
  TObservacaoMGR* FObservacaoDAO = nullptr;
  TOKA_BASE_TCADINFCOMMGR* FOKA_BASE_TCADINFCOMDAO = nullptr;
  TUnidadeMedidaMGR* FUnidadeMedidaDAO = nullptr;
  TTERCEIROMGR* FParticipanteDAO = nullptr;
  TTERCEIRO_REFMGR* FRefParticipanteDAO = nullptr;
  TCADPRO_VINCMGR* FCadPro_VincDAO = nullptr;
  TLancamentoEntradaMGR* FLancamentoEntradaDAO = nullptr;
  TLancamentoSaidaMGR* FLancamentoSaidaDAO = nullptr;
  TLancamentoServicoMGR* FLancamentoServicoDAO = nullptr;
  TOKA_BASE_TEQUIPASATMGR* FEquipSatCFeDAO = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FOKA_BASE_TCADMAQMRCDAO = nullptr;
  TOKA_EMP_TREDZMGR* FOKA_EMP_TREDZDAO = nullptr;
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FOKA_EMP_TMOVDEMAISDOC_F100MGR = nullptr;
  TOKA_EMP_TMOVINVMGR* FOKA_EMP_TMOVINVDAO = nullptr;
  TOKA_EMP_TCADTANQUEMGR* FOKA_EMP_TCADTANQUEDAO = nullptr;
  TOKA_EMP_TCADBOMBAMGR* FOKA_EMP_TCADBOMBADAO = nullptr;
  TOKA_EMP_TCADBICOMGR* FOKA_EMP_TCADBICODAO = nullptr;
  TOKA_EMP_TMOVCOMBMGR* FOKA_EMP_TMOVCOMBDAO = nullptr;
  TOKA_EMP_TMOVOPECARTAOMGR* FOKA_EMP_TMOVOPECARTAO = nullptr;
  TOKA_EMP_TMOVOPECARTAO1601MGR* FOKA_EMP_TMOVOPECARTAO1601 = nullptr;
  // Block K writers (each owns its manager on its own session).
  TImportacaoK200* FImportacaoK200 = nullptr;
  TImportacaoK210* FImportacaoK210 = nullptr;
  TImportacaoK220* FImportacaoK220 = nullptr;
  TImportacaoK230K250* FImportacaoK230K250 = nullptr;
  TImportacaoK260* FImportacaoK260 = nullptr;
  TImportacaoK270* FImportacaoK270 = nullptr;
  TImportacaoK280* FImportacaoK280 = nullptr;
  // The block K managers of the pass, in the review's order (K200 to K280), and their details.
  std::vector<TDAOFactory*> GetGerenciadoresBlocoK() const;
  std::vector<TDAOFactory*> GetDetalhesBlocoK() const;
  // ---- Registry registers and the participant of a document (uImportacaoSpedMGRCadastros.cpp) ----
  // 0150: the participant staged in the registry (found there by document and registration when
  // registered already); the first line of a code keeps its masked CNPJ/CPF and registration.
  void SetDadosParticipantes();
  // A party a document names only by its CPF/CNPJ, state registration and city (a D160 load's
  // sender or recipient) registered as a participant when the run knows none of that document; its
  // name is the formatted document.
  void RegistraParticipanteDocumento(const std::string& prCNPJ, const std::string& prIE, int prCodCid);
  // 0190: the unit (abbreviation and description in capitals), when products are imported.
  void SetDadosUnidadesMedidas();
  // 0200: the product of the company (code without double quotes), its unit, NCM and EX code kept
  // by item code, when products are imported.
  void SetDadosProdutos();
  // 0400: natures are not imported from the file.
  void SetDadosNaturezaOperacao() {}
  // 0460: the observation of the company under the next provisional code, then flushed by packet.
  void SetDadosObservacoes();
  // A unit known by its abbreviation (any case): staged once, when products are imported.
  void SetLancaUnidadeMedida(const std::string& prApelido, const std::string& prDescricao = std::string());
  // The participant of a document by its code in the file (prModelo "65" without a code: the
  // participant of the model-65 edit), or by its CPF/CNPJ: FCodTerAtu 0 when none is found.
  void SetParticipanteAtual(const std::string& prCodPart, const std::string& prModelo);
  void SetParticipanteAtualCNPJ(const std::string& prCNPJ);
  // The header of the current document (FLancamentoEntSaiFields) written through the entry or exit
  // writer by its side (FIndOper 0 or 1); a cancelled document without a participant takes the
  // default participant of cancelled notes. The header and item records then hold the written key,
  // and FIndOpUltNota the side. Before an exit the exits' buffer may be flushed: never inside a
  // document, since the call names the new document.
  void SetDadosLancamento(bool prValidaExtemporanea);
  // The header of a model-99 document taken as a service (FIsServicoC100) written through the
  // service-entry writer: entry type 1 for IND_OPER "0", model "99", the service's execution date
  // from field 11. A document the company has stored already is told and not written (the header
  // record's key stays 0, so its child lines write nothing).
  void SetDadosLancamentoServico();
  // The participant of the header record and its identity (prEntradaMercadoria: a goods entry,
  // which never takes the identity of the model 2 default; prAltCodTerPadrao: the alternative-code
  // flag given with the default participant of cancelled documents).
  // A document without access key already stored for the company (same side, model, series,
  // number, issue date and participant prCodTer, none when 0), or an entry (with its key or its
  // participant) whose twin was stored without key and without participant: told and true.
  bool DocumentoSemChaveGravado(const TLancamentoEntSaiFields& r, int prCodTer);
  // The company's entries stored without participant, asked once per run and company.
  TEntradasSemParticipante FEntradasSemParticipante;
  TParticipanteCabecalho ParticipanteCabecalho(const TLancamentoEntSaiFields& r, bool prEntradaMercadoria,
                                               int prAltCodTerPadrao) const;
  // The header record takes the participant the run resolved last (its alternative code, name and
  // state; CNPJ and registration when it has a code).
  void PoeParticipanteAtual(TLancamentoEntSaiFields& prCabecalho) const;
  // C100 (uImportacaoSpedMGRC100.cpp): the current document from the line, the import decision
  // (period, side option, stored key), its header written through SetDadosLancamento and, for goods,
  // the C100 complement row of its side. Child lines test DocumentoImportado.
  void SetDadosC100();
  // C101: the DIFAL and FCP totals onto the C100 complement row of an imported document.
  void SetDadosC101();
  // The current document was written by its C100 (not skipped, not a stored key, not ignored) as a
  // goods document; CabecalhoC100Escrito: as a goods or a model-99 service document (whose only
  // children are its item lines).
  bool DocumentoImportado() const;
  bool CabecalhoC100Escrito() const;
  // Situation of the last header written (0 before any) and the issue date of the last one that
  // counts as issued (a cancelled document without dates takes it).
  int FCodSitNFAnt = 0;
  TDateTime FDataUltLanc;
  // Per-document state of the C100 handler.
  bool FIsServicoC100 = false, FLancouItemC100Serv = false, FNotIsValido = false, FPossuiProdutos = false;
  int FOrdemObs = 0, FContRateio = 0;
  std::string FChaveC190;
  Currency FTotFreteProd, FTotDespAcessorias, FTotVlrFCP, FVlrContabTotal, FVlrDespTotal, FVLRICMS_UF_DESTLay;
  // The C100 complement managers (details of the headers of their side) and writers of the pass.
  TOKA_EMP_TC100ENTMGR* FC100EntDAO = nullptr;
  TOKA_EMP_TC100SAIMGR* FC100SaiDAO = nullptr;
  std::unique_ptr<TImportacaoC100Ent> FImportacaoC100Ent;
  std::unique_ptr<TImportacaoC100Sai> FImportacaoC100Sai;
  // ---- Item lines of the documents (uImportacaoSpedMGRItens.cpp) ----
  // The fiscal item line of FLancamentoItemEntSaiFields written through the item writer of the
  // current document's side (nothing for another side); FORDEM then holds the order written.
  void SetDadosItemLancamento(bool prVlrContabAjustado);
  // C170: the item of a goods document, as a product line (product lines of the side) or as a
  // fiscal item line.
  void SetDadosC170();
  // The product line of FLancamentoProdutosFields written through the product-line writer of the
  // document's side (which writes the item line of its nature with it), tied to the registry's
  // product of the file's item code; FORDEM and FORDEMPRO then hold the line written.
  void SetDadosLancamentoProdutos();
  // The A170 row of a model-99 service document's line (FLancamentoProdutosFields, FORDEM the
  // service line written for it), naming the registry's product of the file's item code;
  // FORDEMPRO then holds the row's item number.
  void SetDadosA170Servico();
  // The fiscal item values of the current C170 line (nature prNat) into the item record.
  void PoeValoresItemC170(TLancamentoItemEntSaiFields& f, int prNat);
  // A model-99 service line from a C170: its accounting value less its discount.
  static void ValorServicoLiquido(TLancamentoItemEntSaiFields& f);
  // The order of the service line the service item writer left current for the entry (0 none).
  int OrdemItemServico(int prChave) const;
  // C190: an item line (documents without product lines, with its C190 row for the documents whose
  // rows are kept) or the correction of the item line of its nature (documents with product lines).
  void SetDadosC190();
  // C191: the FCP of the last C190 row of a document without product lines.
  void SetDadosC191();
  // The share of a document amount on the current product line: prLinha added to prVlrTot, except on
  // the document's last line (FContRateio reaching prQnt, or FQtdeProd when prQnt is 0), which
  // takes prTotal minus the shares given (prVlrTot then starts again at 0).
  Currency AjustaValoresTotais(Currency& prVlrTot, int prQnt, Currency prLinha, Currency prTotal);
  // The key of a product line's FCP: situation code, the first four digits of the CFOP and the rate
  // (as a number, "18,00" and "18" alike), the same for the C170 lines and their C190.
  static std::string ChaveRateioFCP(std::string_view prCST, std::string_view prCFOP, std::string_view prAliq);
  // Freight, insurance and other expenses of the current C100 (shared among its product lines).
  Currency FVlrFreteC100, FVlrSeguroC100, FVlrOutDespC100;
  // The current C100 document has a C101 line (the interstate shares of a sale to a final consumer).
  bool FTemC101 = false;
  // The FCP of each key of the current document: lines given so far and the FCP they took.
  std::map<std::string, std::pair<int, Currency>> FRateioFCP;
  // The share of the note discount on the current item line (FDESCONTO), the remainder on the line
  // that reaches the total. A document total of 0 with a discount shares nothing: the document is
  // marked inconsistent (staged, never stored by the review).
  void SetAjustaValorDesconto(TLancamentoPadraoMGR* prCabecalhos, TImportacaoMovProPadrao* prProdutos);
  // The C190 row's base (prBase true) or ICMS with the company's base reduction of the side.
  Currency SetRedBCICMSCadEmp(Currency prVlrOperacao, Currency prAliquota, Currency prBase, Currency prICMS,
                              bool prBase2);
  // The nature code of a CFOP text: punctuation removed, padded on the right with "0" to seven
  // digits (0 when not a number).
  static int GetNaturezaCFOP(const std::string& prCFOP);
  // The item managers and writers of a pass (part of CriaGerenciadores).
  void CriaGerenciadoresItens();
  // The item and product-line managers and writers of the pass (items hang on their headers; the
  // exits' in the exits' session).
  TLancamentoItemEntradaMGR* FLancamentoItemEntradaDAO = nullptr;
  TLancamentoItemSaidaMGR* FLancamentoItemSaidaDAO = nullptr;
  TImportacaoItemLancamentoEntrada* FImportacaoItemLancamentoEntrada = nullptr;
  TImportacaoItemLancamentoSaida* FImportacaoItemLancamentoSaida = nullptr;
  TImportacaoMovProEnt* FImportacaoMovProEnt = nullptr;
  TImportacaoMovProSai* FImportacaoMovProSai = nullptr;
  TOKA_EMP_TC190ENTMGR* FC190EntDAO = nullptr;
  TOKA_EMP_TC190SAIMGR* FC190SaiDAO = nullptr;
  std::unique_ptr<TImportacaoC190ENT> FImportacaoC190Ent;
  std::unique_ptr<TImportacaoC190SAI> FImportacaoC190Sai;
  // The C190 writer of the last C190 row of the current document (for C191); none after a C190
  // that wrote no row.
  TImportacaoC190Padrao* FImportacaoC190Padrao = nullptr;
  std::string FParametroC195;
  // Discount already shared among the current document's item lines.
  Currency FTotDescCFOP;
  // The entry key of the last entry whose note discount a C190 line of product lines set.
  int FChaveAnt = 0;
  // The C100's non-taxed rebate (field 15) of the current document.
  Currency FVlrAbatimentoNT;
  // The next discount share is the document's first; the document's zero-total discount was reported.
  bool FPrimeiroItemDocumento = false, FDescontoSemTotalAvisado = false;
  // The note discount shared among the current document's item lines.
  Currency FDescontoDocumento;
  // Company parameters of the C190 rows: Simples Nacional, the ICMS base reductions of entries and
  // exits, whether ICMS values are imported.
  bool FEmpresaSimples = false, FImportarValICMSSN = true;
  Currency FRedBCICMSEnt, FRedBCICMSSai;
  // C190: the operation value (field 5) added to the total of company;key;nature (the CFOP of
  // field 3 padded to seven digits) of the current document's side.
  void SetTotalizadorCFOP();
  // Whether the participant of a CPF/CNPJ (as given, else as the registry keeps it) is one this run
  // staged and not yet confirmed (1); 0 for a stored one, one not found, or participants not
  // imported.
  int GetAltCodTer(const std::string& prCNPJ);
  // The participant of a CPF/CNPJ written into the row in edit of prDestino: its code in
  // prCampoCodigo, 1 in prCampoAlt for a staged one (0 for a stored one), its name in prCampoNome
  // ("BDNOMETER" when empty) and its CPF/CNPJ in prCampoCNPJ when given, each where the row has the
  // column. Nothing when not found; nothing is posted.
  void SetCodigoTerceiro(TDAOFactory* prDestino, const std::string& prCNPJ, const std::string& prCampoCNPJ,
                         const std::string& prCampoNome, const std::string& prCampoAlt, const std::string& prCampoCodigo);
  // The observation of a file code (0460) staged by this run, when observations are imported: its
  // code and text, alternative code 0; true when found (else nothing changes).
  bool SetCodigoObservacao(int& prCodigo, int& prAltCodigo, const std::string& prCodigoArquivo, std::string& prTexto);
  // The company's parameters of the run (product lines of entries and exits, SPED profile, state).
  void LeParametrosEmpresa();
  std::map<std::string, std::string> FParticipantesImportados, FParticipantesImportadosIE;
  // The city (national code, COD_MUN) of each participant code of the file's 0150 lines.
  std::map<std::string, int> FParticipantesImportadosMun;
  // The registered city of each national code those lines named, once found (a city is not removed
  // while a file is imported; one not found yet is looked up again, as the run may register it).
  std::map<int, int> FCidadesPorCodigoMun;
  std::map<std::string, int> FListaNCM, FListaCodEx;
  // The registry code each file code of the pass was staged (or found) under.
  std::map<std::string, int> FCodigosParticipantesArquivo;
  int FCodTerAtu = 0, FCodCidTer = 0, FCODOBS = 0, FAltCodTer = 0;
  std::string FCGCTerAtu, FIETerAtu, FNomeTer, FSiglaUFTer;
  // The state of each city the run's participants named.
  std::map<int, std::string> FSiglasUFCidades;
  bool FUFIsMG = false;
  TImportacaoCadTerceiros* FImportacaoCadTerceiros = nullptr;
  TImportacaoCadProdutos* FImportacaoCadProdutos = nullptr;
  std::unique_ptr<TImportacaoObservacao> FImportacaoObservacao;
  TMovParEntMGR* FMovParEntDAO = nullptr;
  TMovParSaiMGR* FMovParSaiDAO = nullptr;
  TImportacaoLancamentoEntrada* FImportacaoLancamentoEntrada = nullptr;
  TImportacaoLancamentoSaida* FImportacaoLancamentoSaida = nullptr;
  // Documents written in the run (the exits' flush names each new one by it).
  int FDocumentosEscritos = 0;
  // The exits' commit quantity (rows per transaction of a flush).
  int FQuantidadeCommitSaidas = 0;
  // The review screen's panel of a manager of the pass (empty when none).
  std::string GetBotao(const TDAOFactory* prDAO) const;
  std::map<const TDAOFactory*, std::string> FBotoes;
  TImportacaoSpedProducaoConjunta* GetImportacaoProducaoConjunta() const { return FImportacaoProducaoConjunta; }
  // The clock of the progress updates, in milliseconds (a steady clock unless given).
  void SetRelogio(std::function<int64_t()> prRelogio) { FRelogio = std::move(prRelogio); }
  // Progress updates shown in the last runs.
  int FAtualizacoesProgresso = 0;
  void IniciaProcesso() { Execute(); }
  // The import interface: the run (the scheduler's and the client files' runs check the file's keys
  // first), and the managers shown in the review.
  void ExecutaImportacaoKVT() override;
  // A run that does not write again the documents already stored: a first pass collects the file's
  // access keys and finds those stored, a second imports the rest. A first pass that did not check
  // the keys (a failure, a file of another company, an archived period) or was cancelled ends the run.
  void ExecutaVerificandoChaves();
  std::vector<TDAOFactory*> GetListaDAOImportacao() override { return FListaDAO; }
  TInconsistencias_KVT* GetInconsistenciasKVT() const { return GetInconsistencias(); }
  // The review of SPED imports over the managers of the review list, owned by the run's owner (the
  // importer when the run has none); the caller frees it.
  TUtilImportacao_Padrao_Treeview* GetUtilImportacao();
  bool ExisteRegistroParaImportar() const { return true; }
  // Attended end of a pass: cash-register machines and readings flushed; empty unless a manager of
  // the review list after the natures holds staged rows (in memory or in its session table), which
  // shows "Não há dados a serem importados!"; else the review screen "TfrImportacaoSpedTreeView" with
  // the company, the findings, the importer, nothing, the D300 parameter and the scheduler flag.
  void ChamaProcessoTreeView() override;
  // Set by callers outside this module (the scheduler's environment); handed to the review.
  bool FAmbienteAgendador = false;
  // Whether a registry is written by the run: participants and products follow their options; any
  // other registry is.
  virtual bool GetImportarCadastros(const std::string& prClasse) const;
  // Prepares the auxiliary queries of a pass.
  void SetSqlAuxiliares();
  // Key-check completion: the collected keys stored as an entry or exit of the company stay in
  // FChavesNFeDuplicada; a look-up that fails raises, with nothing found.
  void VerificaChavesLancadas();
  // The company's sub-assessment configuration has a row of that code.
  bool TemConfiguracao1900NaEmpresa(int prCodSubApu);
  // The unattended option set (kinds 2 and 3 only).
  void GetDadosSpedTrovo();

  // The dispatcher: true when the line was accepted (handled, skipped or ignored); false when it
  // breaks the structure of the file (the caller reports it). prRegistro: the line's register
  // (field 1) upper-cased.
  bool SetDados(int prLinha, const std::string& prRegistro, std::string& prRegAnterior, std::string& prRegAtual);
  // The branch test of 0140, A010, C010, D010 and F010 lines.
  void SetDados_SalvaFilial(int prIndiceCNPJ, bool prSalvaFilial);
  // The company of the establishment of an A010, C010, D010 or F010 line: the file's own, a branch
  // registered here, or 0.
  int EmpresaBloco() const;
  // Key-check mode: queues the key of a line's field for the look-up (as its digits, or masked); an
  // empty key adds nothing, a key that is not of 44 digits is told with its line.
  void InsereChavesTemp(const std::string& prCampo);

  // The handler of a register (code in upper case); replaces the one held.
  using THandlerRegistro = std::function<void()>;
  void SetHandlerRegistro(const std::string& prRegistro, THandlerRegistro prHandler);

  // ---- Value functions shared by the handlers ----
  static Currency GetValorCurr(std::string_view prTexto);
  // An integer field of the line; prPadrao when blank or no whole number.
  static int GetValorInt(const std::string& prTexto, int prPadrao = 0);
  static double GetValorExt(const std::string& prTexto);
  // ddmmyyyy; blank gives -1. A text that is no valid date raises.
  static TDateTime GetDataFormatada(const std::string& prTexto);
  TDateTime GetDataRegistro(const std::vector<std::string>& prCampos) const;
  int GetCodTipoSped() const;
  static bool GetCheckBoxChecked(const TCheckBox_Padrao_KVT* prBox);
  static int GetEditCodigoValor(const TEdit_Codigo_Search_KVT* prEdit);
  static std::string GetEditStringText(const TEdit* prEdit);
  bool GetLancarNF(int prIndOper, int prCodSitNF, bool prValidaExtemporanea, TDateTime prDataEmissao) const;
  bool GetLancaProdutos(int prIndOper) const;
  bool ImportaCadastroProduto() const { return FLancaProdEnt || FLancaProdSai; }
  // The next line's fields when its register is prRegistro (the reader stays on it); else empty
  // and the reader steps back.
  std::vector<std::string> GetRegKVT(const std::string& prRegistro);
  std::string GetChaveSpedLan() const;
  bool GetChaveDuplicada(const std::string& prChave);
  bool PodeLancarC11X(const std::string& prRegistro);
  // The species linked to a model (its two-character text); empty when it has no link.
  std::string GetEspecieTabela(const std::string& prModelo);
  // Puts the second reader on the line after the main reader's current one (matched by text).
  void SincronizaLeitorAuxiliar();
  // An item code of the file as the 0200 line registers it: without its double quotes, so that every
  // line that names the item meets its 0200.
  static std::string GetCodigoItemArquivo(const std::string& prCodigo);
  // The registry's product of an item code of the file for the run's company: the product the run
  // holds (staged by the file's 0200, or looked up), else the stored link's; 0 when none.
  int GetCodProdRegistro(const std::string& prCodigoArquivo);
  // Field prIndex of the current line, empty when absent: the line's own text, not a copy, valid
  // while the line is the current one (the handlers read many fields a line).
  const std::string& Campo(int prIndex) const {
    static const std::string cVazio;
    return prIndex >= 0 && static_cast<size_t>(prIndex) < FArrCampos.size() ? FArrCampos[static_cast<size_t>(prIndex)]
                                                                             : cVazio;
  }

  // ---- State shared with the handlers ----
  TLancamentoEntSaiFields* FLancamentoEntSaiFields = nullptr;
  TLancamentoItemEntSaiFields* FLancamentoItemEntSaiFields = nullptr;
  TLancamentoProdutosFields* FLancamentoProdutosFields = nullptr;
  TVariasAliquotasFields* FVariasAliquotasFields = nullptr;
  TCadTanquesFields* FCadTanquesFields = nullptr;
  TStringListReader FSLArquivoAux;
  int FLinhaAtual = 0;
  std::string FCNPJMatriz;
  int FCodMatriz = 0;
  std::vector<std::string> FSLFiliais;
  std::string FPularBloco;
  bool FEMP_EXP_REG_D300 = false;
  bool wIsSegregacao = false;
  int wRefArquivo = 0;
  std::string FDataImportacao, FDataFinalImportacao;
  bool FImportando2017 = false;
  TDateTime FDataInicialBlocoK, FDataFinalBlocoK;
  int FPerfilSped = -1;
  bool FLancaProdEnt = false, FLancaProdSai = false;
  int FOrdemIC = 0, FOrdem0210 = 0, FOrdem0220 = 0, FOrdem0221 = 0;
  int FIndOpUltNota = -1, FIndOpUltNotaC500 = -1;
  bool FC420Canc = false, FMRCDuplicada = false, FImportandoUniMed = false, FGerarC425Aliq = false,
       FGerarC425AliqISS = false, FLancouProdutosC500 = false, FPular = false, FSetaFirstLancamentos = false;
  std::set<std::string> FChavesNFeDuplicada;
  // The keys found stored for the branches of an EFD Contribuições file (company, masked key): each
  // branch's pass refuses its own; FChavesNFeDuplicada keeps those of the file's company.
  std::set<std::pair<int, std::string>> FChavesDuplicadasFiliais;
  // The documents the run imported, by company and identity (the access key, else side, model,
  // series, number, participant and date), with the line of their C100: a repetition in the file
  // is told and not imported again. An access key of 44 digits is kept as three numbers with the
  // company (a file of 50,000 notes held 7 MB of their texts); any other identity as its text.
  // The numeric identity is kept flat as its 128-bit digest (TMapaChaves).
  TMapaChaves<int> FDocumentosDaExecucao;
  static TChave128 ChaveExecucao(const std::array<unsigned long long, 3>& prChave);
  std::map<std::string, int> FDocumentosDaExecucaoTexto;
  // The numeric identity above of a 44-digit access key of the current company; false for any other text.
  bool ChaveDocumentoNumerica(const std::string& prDigitos, std::array<unsigned long long, 3>& prChave) const;
  // The rows the run's managers held in memory before the current C100 (by manager and row id): a
  // document the database refuses leaves none of its rows (TDAOFactory::DesfazDesde).
  TRetidos FRetidosAntesDocumento;
  // Whether the mark above stands for the document being read (a line that ends a document ends
  // it), and the ownership state its objects were walked at: while no object was created or freed
  // since, the next document renews the same marks instead of walking every object again.
  bool FMarcaDocumento = false;
  uint64_t FGeracaoMarcas = 0;
  // Takes the mark above (at a C100); after a refusal of the database while its document was being
  // written, takes its rows back, tells it and has its remaining lines skipped.
  void MarcaInicioDocumento();
  void RecusaDocumentoFalhaBanco(const std::string& prMensagem);
  std::vector<std::string> FChavesInsercao;  // keys queued in key-check mode
  std::vector<int> FEmpresasChaves;           // the company of each of them (0: none registered)
  int FEmpresaChavesBloco = 0;                // the company of the block being read in key-check mode
  int FIDPulvo = 0;
  // The controls of the unattended option set were made.
  bool FJaCriouEdits = false;
  bool FFezCreate = false;
  // The lines of 0150 of the file (the participant lookups search them).
  std::vector<std::vector<std::string>> FCdsParticipantes;

  TCheckBox_Padrao_KVT* GetOpcao(const std::string& prCampo) const;

  // ---- Lookups of the handlers (uImportacaoSpedMGRConsultas.cpp) ----
  // The next nozzle number of a tank's pump in this run: 1, 2, 3, ... per tank and pump.
  int GetCodigoBico(int prCodTanque, int prCodBomba);
  // Look-ahead at a C100 line over the document's children (second reader): FQtdeProd counts its
  // C170 lines; FListaDadosC191 maps CST "." CFOP "." rate (as written) to the number of C170 lines
  // with that key, followed, once the C191 lines of the matching C190 were read, by
  // "|" + FCP + "||" + ICMS base of that C190; FPossuiAjusteAntecipacao is set by a C197 of the
  // anticipation codes.
  void GetDadosProdutos();
  int FQtdeProd = 0;
  Currency FVlrFCP, FVlrBCICMSC190;
  bool FPossuiAjusteAntecipacao = false;
  bool FMudarPosArq = true;
  std::map<std::string, std::vector<std::string>> FListaDadosC191;
  // The fields of the look-ahead's line, as views of the auxiliary reader's line (valid until it moves).
  std::vector<std::string_view> FCamposAux;
  // Participant of a CPF/CNPJ (formatted as the registry keeps it) with its latest per-reference
  // name: index in the run's list, -1 when the registry has none.
  int GetIndexCodTer(const std::string& prCNPJ);
  // Development of the company by its name (trimmed, any case, accents folded as the database
  // folds them), type and nature of the file: index in the run's list; -1 when none or several
  // are registered (an inconsistency, once per name).
  int GetIndexEmpre(const std::string& prNome, const std::string& prTipo, const std::string& prNatureza);
  // Unit of the company whose description equals the text (trimmed, any case, accents folded);
  // -1 when none or several (an inconsistency, once per text).
  // Unit of the company by its whole description; within one development when prCodEmpren is not 0.
  int GetIndexUnidImob(const std::string& prNome, int prCodEmpren = 0);
  // Operation of a development and unit found before (indexes), narrowed by each value given:
  // contract number (exact, trimmed, any case), contract date, participant of the CNPJ, payment
  // date (dates below 1 are not given); its latest payment order. -1 without both indexes, when
  // none or when several operations answer (an inconsistency, once per key).
  int GetIndexLanOperImob(int prIndexEmpre, int prIndexUnidImob, TDateTime prDataPagamento, const std::string& prCNPJ,
                          TDateTime prDataContrato, const std::string& prNumContrato);
  // Completion: the run company's tanks used once (BDQTDUSADO 1) lose their end of use.
  void AjustaDataFimTanque(TDAOFactory& prTanques);
  // Unattended completion over the session rows: the block K rows get their products linked by
  // the application server (K220 destination, K235/K255 and K275 substitutes, in that order) and
  // K215, K265, K275 go under K210, K260, K270; then CompletaSessaoArquivo.
  void CarregaRegistrosDaosHugeFile() override;
  // The completion of the file's staged rows that every kind of run makes once, before its review
  // (attended and command passes from Execute, scheduler and client-file runs from
  // CarregaRegistrosDaosHugeFile): the ECF documents of the readings' session take the participant
  // linked to them (BDALTCODTER, also where none was set), the ICMS of the staged C425 rate rows is
  // shared out from their rate's total, the tanks' end of use is adjusted, the participant links
  // of the complements (C115, C176, D130, D160) and the readings an exchange plan touched rebuilt
  // from their items (AplicaTrocaC425Completa).
  void CompletaSessaoArquivo();
  // Unattended completion: the product lines' tax values as read (exits staged, entries in memory)
  // that name a unit by its abbreviation only take the code of the unit the run staged under it
  // (uImportacaoSpedMGRChavesUnidades.cpp).
  void AtualizarDadosTabelasTemporarias() override;
  // End of a pass (attended or not): the staged block K rows and 1105 exports whose item is a
  // product new in this file's own 0200 take that product (K220 destinations and K235/K255 and
  // K275 substitutes too), and the staged K230/K250 rows their product's item type. The products
  // are held in memory until the review, where the server's links look for them in vain: they are
  // lent to the products' session table for the links, then taken out again (a second link
  // changes nothing).
  void VinculaProdutosNovosArquivo();
  const TDadosTerceiro& GetDadosTerceiro(int prIndex) const { return *FListaTer[prIndex].second; }
  const TDadosEmpre& GetDadosEmpre(int prIndex) const { return *FListaEmpre[prIndex].second; }
  const TDadosUnidImob& GetDadosUnidImob(int prIndex) const { return *FListaUnidImob[prIndex].second; }
  const TDadosLanOperImob& GetDadosLanOperImob(int prIndex) const { return *FListaLanOperImob[prIndex].second; }

  // ---- Document complements C110 to C197 and D195/D197 (uImportacaoSpedMGRComplementos.cpp) ----
  // C110: the complementary information of the current document (text cut to 5,000 characters);
  // C111 to C116 hang on the last C110 of the document (without one: an attention, no row).
  void SetDadosC110();
  void SetDadosC111();
  void SetDadosC112();
  void SetDadosC113();
  void SetDadosC114();
  void SetDadosC115();
  void SetDadosC116();
  // C120: the import document of an incoming document.
  void SetDadosC120();
  // C140 keeps the title of the C141 installments that follow; C141 writes one installment.
  void SetDadosC140();
  void SetDadosC141();
  // C160: the carrier, plate, volumes and weights of an exit.
  void SetDadosC160();
  // C195/D195: an observation of the current document, numbered after those its manager holds for
  // it; C197/D197: an adjustment of the last observation (without one: an attention, no row).
  void SetDadosC195();
  void SetDadosC197();
  void SetDadosD195();
  void SetDadosD197();
  // The managers and writers of the complements (part of CriaGerenciadores): the managers hang on
  // the headers of their side (the exits' in the exits' session), the writers are the pass's.
  void CriaGerenciadoresComplementos();
  // Orders of the children of the last C110 and of the installments of the last C140. The order of
  // the adjustment inside the last C195/D195 is FOrdemOutObr, the counter of C597 inside its C595
  // (0 at each observation).
  int FOrdemProRef = 0, FOrdemDocAref = 0, FOrdemDocFRef = 0, FOrdemCupRef = 0, FOrdemLocCol = 0,
      FOrdemCupomRef = 0, FOrdemParC141 = 0;
  std::string FInd_Tit, FDesc_Tit, FNum_Tit;
  class TOKA_EMP_TMOVENTINFCOMMGR* FInfComEntDAO = nullptr;
  class TOKA_EMP_TMOVSAIINFCOMMGR* FInfComSaiDAO = nullptr;
  class TOKA_EMP_TMOVENTOPIMPMGR* FOpImpEntDAO = nullptr;
  class TOKA_EMP_TMOVSAIVLTRANMGR* FVolTranSaiDAO = nullptr;
  class TOKA_EMP_TC195ENTMGR* FOKA_EMP_TC195ENTDAO = nullptr;
  class TOKA_EMP_TC195SAIMGR* FOKA_EMP_TC195SAIDAO = nullptr;
  class TOKA_EMP_TD195ENTMGR* FOKA_EMP_TD195ENTDAO = nullptr;
  class TOKA_EMP_TD195SAIMGR* FOKA_EMP_TD195SAIDAO = nullptr;
  class TImportacaoC113Ent* FImportacaoC113Ent = nullptr;
  class TImportacaoC113Sai* FImportacaoC113Sai = nullptr;
  class TImportacaoMovEntC120* FImportacaoC120 = nullptr;
  class TImportacaoMovSaiC160* FImportacaoC160 = nullptr;
  class TImportacaoC195Padrao* FImportacaoC195 = nullptr;
  class TImportacaoC197Padrao* FImportacaoC197 = nullptr;
  class TImportacaoD195Padrao* FImportacaoD195 = nullptr;
  class TImportacaoD197Padrao* FImportacaoD197 = nullptr;
  // The writers above (owned; made anew each pass).
  std::vector<std::unique_ptr<TObject>> FEscritoresComplementos;
  // C171 to C186: rows of the product line the last C170 wrote (FLancamentoProdutosFields' FORDEM
  // and FORDEMPRO), written through the satellites of the side's product-line manager, which go to
  // the review and the exits' session with the product lines.
  void SetDadosC171();
  void SetDadosC173();
  void SetDadosC176();
  void SetDadosC177();
  void SetDadosC178();
  void SetDadosC180();
  void SetDadosC181();
  void SetDadosC185();
  void SetDadosC186();
  class TImportacaoC171* FImportacaoC171 = nullptr;
  class TImportacaoLancamentoC173* FImportacaoC173Ent = nullptr;
  class TImportacaoLancamentoC173* FImportacaoC173Sai = nullptr;
  class TImportacaoLancamentoC176* FImportacaoC176 = nullptr;
  class TImportacaoLancamentoC180* FImportacaoC180 = nullptr;
  class TImportacaoLancamentoC181* FImportacaoC181 = nullptr;
  class TImportacaoLancamentoC185* FImportacaoC185 = nullptr;
  class TImportacaoLancamentoC186* FImportacaoC186 = nullptr;
  // The product-line writers above (owned; made anew each pass).
  std::vector<std::shared_ptr<void>> FEscritoresProdutos;
  // The final-data step, after the lines of the file were read (unattended runs, from Finaliza):
  // the last document's rate variations, the nozzle sales, the readings' coupon numbering, the last
  // entries' generated observations, the F100 product links, the item writers' completion, the
  // Simples Nacional bases, the automatic cost-centre plan of the Redução Z readings and the 1921
  // codes. Each step that the pass's flush already ran finds nothing left to do.
  void SetDadosFinais() override;
  // The observations and adjustments the system generates for the last entry written on a side
  // (0 incoming, 1 outgoing; nothing for a negative side): the exchange plans' observation and,
  // for the incoming entry whose product lines prepared it and whose file gives no anticipation
  // adjustment of its own, the RS anticipation.
  void VerificaRegistroC195(int prOperacao, bool prFinal, bool prSemDuplicidade);
  // The incoming entry whose product lines prepared the anticipation (0: none pending), and the
  // last one found to get none.
  int FChaveAntecipacao = 0, FChaveSemAntecipacao = 0;
  // The Simples Nacional bases of the session's exits and readings (through their updaters).
  void CriaLancamentosSimplesNacional();
  // Whether the current incoming document of an RS company with an ICMS SPED configuration, entered
  // from 01/01/2023 on, gets the anticipation adjustments; when it does, the C195/C197 writers are
  // prepared with the entry product writer's anticipation rows and managers.
  bool GeraAntecipacaoC195C197();
  // Unattended completion: the application server links the participants of the staged collection
  // and delivery places (C115) and of the ST reimbursement rows (C176) of the exits' session.
  void VinculaParticipantesComplementos();
  // C175: an analytic line of an outgoing consumer note (model 65, no C170 lines) of an EFD
  // Contribuições file, written as an item line of the exit with its PIS/COFINS row.
  void SetDadosC175();
  // The PIS/COFINS rows of the C175 lines (EFD Contribuições runs only, else none): a child of the
  // exits' items, in the exits' session.
  void CriaGerenciadorModelo65();
  class TOKA_EMP_TF500SAIMGR* FImportacaoModelo65 = nullptr;
  // The state declaration rows (DAPI, MG companies) of the last document written, reconciled with
  // its lines' exempt and other amounts; nothing after a cancelled document.
  void SetDadosDapiUltimoLancamento();

  // ---- Utility and transport documents (C500 to C597, D100 to D190, D500 to D590) (uImportacaoSpedMGRUtilidades.cpp) ----
  // The managers and writers of a pass (part of CriaGerenciadores): C500, C590, D500, D590 and D100
  // under the entry headers; their exit forms and the transport complements in the exits' session.
  void CriaGerenciadoresUtilidades();
  // C500 (electricity, water, gas): the header of the document (a participant not found takes the
  // default participant of model documents), its C500 row with the layout's optional tail and the
  // PIS/COFINS extension lines that follow it.
  void SetDadosC500();
  // C510 / D510: a product line (product lines of the side) or a fiscal item line.
  void SetDadosC510();
  void SetDadosD510();
  // C590 / D590: the fiscal item line of a document without product lines and the analytic row
  // (by item order, or by nature for a document with product lines); D590 rows exist for entries.
  void SetDadosC590();
  void SetDadosD590();
  // D530: a billed terminal of a communication exit, numbered per document.
  void SetDadosD530();
  // D500 (communication): header, D500 row and its PIS/COFINS extension lines.
  void SetDadosD500();
  // D100 (transport): header (without dates the period's end; model 63 without participant the
  // default one), D100 row and extension lines; D101 the DIFAL values onto that row.
  void SetDadosD100();
  void SetDadosD101();
  // D110 to D162: the road and cargo complements of an imported exit (numbered per document).
  void SetDadosD110();
  void SetDadosD120();
  void SetDadosD130();
  void SetDadosD160();
  void SetDadosD161();
  void SetDadosD162();
  // D190: the fiscal item line of the analytic line.
  void SetDadosD190();
  // D190 / C590 / D590 without product lines: the item line of the analytic line, its rate gathered for the
  // document's breakdown (FechaAliquotasDocumento).
  void GravaItemAnaliticoPorAliquota(TImportacaoItemLancamentoEntSai* prItem);
  // After a transport, utility or communication document's last analytic line (at the first line that
  // is not one): its item lines of several rates keep rate 0 and one row per rate under them, as the
  // CT-e, utility and communication notes of the other imports are stored; a line of one rate keeps it.
  void FechaAliquotasDocumento();
  // Start of a header line: the per-document state cleared and the import decision (period date,
  // side option, stored access key); a document not imported has side -1.
  void IniciaDocumentoUtilidade(int prIndOper, int prCodSit, TDateTime prDataPeriodo, const std::string& prChaveAcesso);
  // The default participant of model documents as the current participant (none when not set).
  void SetParticipantePadraoModelo();
  // The header record from fields 2 to 8, the number, issue and entry/exit date fields.
  void GravaCabecalhoUtilidade(int prCampoNumero, int prCampoEmissao, int prCampoEntSai);
  // The document's SPED key: "DFE=" + key digits, else "NOTA=#" side, model, series, number and
  // the date as written, blanks removed.
  std::string ChaveSpedUtilidade(const std::string& prData) const;
  void SetDadosItemUtilidade(bool prComST);
  void SetDadosAnaliticoUtilidade(bool prComST);
  bool SaidaTransporteImportada() const;
  // C510 / D510 of an exit whose item became a product line: the item's class (when the registry
  // has it) and revenue indicator under that line; flushed to the session at the end of each pass.
  TDAOFactory* GetDAOComplementoItemUtilidade(bool prC510) const;
  void SetDadosComplementoItemUtilidade(bool prC510);
  void GravaComplementosItensUtilidade();
  // Classes of the registry by code: found, description.
  std::map<int, std::pair<bool, std::string>> FClassesEneTel;
  // C595: the observation of a utility document (EFD ICMS/IPI files), after one the plans wrote
  // for the document; C597: its adjustments (an attention finding without a C595 before it).
  void SetDadosC595();
  void SetDadosC597();
  void LigaObservacaoUtilidade();
  // Whether the company keeps the file's adjustments after a state adjustment-code plan wrote the
  // document's own (its registry mark; defined with the C195/C197 handlers).
  bool MantemAjustesAposPlanoCAT() const;
  // The general parameter that zeroes the values of cancelled notes, read once per pass.
  bool FZeraCanceladasUtilidade = false;
  // The exit header's city: the registry city of an IBGE code of the file (D130 origin, D160
  // sender, D161 collection place), on the current exit's row; nothing for a code not found.
  void SetCidade(int prCodIBGE);
  // Unattended completion: the application server links the consignees and redispatchers (D130)
  // and the cargo participants (D160) of the exits' session to the participants staged with them.
  void VinculaParticipantesTransporte();
  int FOrdemOutObr = 0;
  bool FIgnoraC597 = false;
  class TOKA_EMP_TC195ENTMGR* FC595EntDAO = nullptr;
  class TOKA_EMP_TC195SAIMGR* FC595SaiDAO = nullptr;
  class TImportacaoC195Padrao* FImportacaoC595 = nullptr;
  class TImportacaoC197Padrao* FImportacaoC597 = nullptr;
  int FOrdemTF = 0, wOrdemSeqD130 = 0, FOrdemD110 = 0, FOrdemCarTrans = 0;
  class TOKA_EMP_TC500ENTDBMGR* FC500EntDAO = nullptr;
  class TOKA_EMP_TC500SAIDBMGR* FC500SaiDAO = nullptr;
  class TOKA_EMP_TC590TOTENTMGR* FC590EntDAO = nullptr;
  class TOKA_EMP_TC590TOTSAIMGR* FC590SaiDAO = nullptr;
  class TOKA_EMP_TD500ENTDBMGR* FD500EntDAO = nullptr;
  class TOKA_EMP_TD500SAIDBMGR* FD500SaiDAO = nullptr;
  class TOKA_EMP_TD590TOTENTMGR* FD590EntDAO = nullptr;
  class TOKA_EMP_TD100ENTMGR* FD100EntDAO = nullptr;
  class TOKA_EMP_TD100SAIMGR* FD100SaiDAO = nullptr;
  class TOKA_EMP_TCOMPLCOND120MGR* FD120DAO = nullptr;
  // The writers of the pass (owned by FObjetosUtilidades; declared here by their class keys).
  std::vector<std::unique_ptr<TObject>> FObjetosUtilidades;
  class TImportacaoC500Ent* FImportacaoC500Ent = nullptr;
  class TImportacaoC500Sai* FImportacaoC500Sai = nullptr;
  class TImportacaoMovItemEntC590* FImportacaoC590Ent = nullptr;
  class TImportacaoMovItemSaiC590* FImportacaoC590Sai = nullptr;
  class TImportacaoD500Ent* FImportacaoD500Ent = nullptr;
  class TImportacaoD500Sai* FImportacaoD500Sai = nullptr;
  class TImportacaoMovItemEntD590* FImportacaoD590Ent = nullptr;
  class TImportacaoD100Ent* FImportacaoD100Ent = nullptr;
  class TImportacaoD100Sai* FImportacaoD100Sai = nullptr;
  class TImportacaoMovSaiD110* FImportacaoD110 = nullptr;
  class TImportacaoMovSaiD120* FImportacaoD120 = nullptr;
  class TImportacaoMovSaiD130* FImportacaoD130 = nullptr;
  class TImportacaoMovSaiD160* FImportacaoD160 = nullptr;
  class TImportacaoMovSaiD162* FImportacaoD162 = nullptr;

  // ---- Cash-register machines, readings and their items (C400 to C490, D350 to D390) (uImportacaoSpedMGRReducaoZ.cpp) ----
  // The cash-register options: the edits of the machine kind and of the payment condition hold the
  // item index of their choice as text (payment 0 cash, 1 term, 2 other); species, series and
  // observation text as typed; the participant and observation codes of the per-CFOP lines.
  // C400 (prTipoMaq -1: the machine kind of the options) and D350 (3): the current machine, staged
  // once per file (a second declaration is reported and its readings skipped); a machine new to
  // the company takes its order from the server.
  void SetDadosMaquinaMRC(int prTipoMaq);
  // C405/D355: a reading of the period staged under the next session key of the current machine;
  // a reading of a stored machine with the stored reading's date, CRO and CRZ replaces it.
  void SetDadosReducaoZ();
  // C420/D365: the partial totalizer's value onto the reading (taxed totalizers: rate rows).
  void SetDadosTotalizadoresReducaoZ();
  void SetDadosVariasAliquotasICMSRedZ();
  void SetDadosVariasAliquotasISSRedZ();
  // The reading's per-CFOP line of a nature and rate, from the parameters or from the source row
  // of prDao (C425 rows, rate rows, C490 rows, the reading itself).
  void SetVariasCFOPS(TDAOFactory* prDao, int prCodNat, Currency prBaseICMS, Currency prAliqICMS, Currency prVlrICMS,
                      Currency prOutrasICMS, Currency prVlrCont, const std::string& prCSTICMS);
  // The latest stored reading of a machine before a date into FSqlRedZ (date, final grand total,
  // first and last coupon).
  void SetSqlMaiorDataMRC(int prOrdemMaq, TDateTime prDataBase);
  // The reading column of the current line's partial totalizer code (field 2), empty when none;
  // sets FOrdemTot and FNumTotC425.
  std::string GetFieldNameTotalizadorParcial();
  // First and last coupon numbers of the staged readings, machine by machine, after the stored
  // readings (or from 1 in an unattended run, else from the number the user gives); the machine's
  // initial grand total. Runs once per pass, over the session rows.
  void SetAjusteDadosReducaoZ();
  // C425/D370 in their three forms, C460, C470, C480, C490 (prD390: a D390 line, which keeps no row).
  void SetDadosC425();
  void SetDadosC425Aliq();
  void SetDadosC425AliqISS();
  void SetDadosDocECF();
  void SetDadosItemDocECF();
  void SetDadosC480();
  void SetDadosC490(bool prD390);
  void CriaGerenciadoresReducaoZ();
  // The readings of the session whose C425 rows an exchange plan of the run changed (the plan's list
  // of reading keys) rebuilt from their items: taxed items under their rate rows, untaxed ones under
  // the plan's totalizer, rate rows, header amounts and per-CFOP lines recomputed. Once per pass,
  // after the last flush and before the review; the list is emptied.
  void AplicaTrocaC425Completa();
  int FSeqOrdemMaq = 0, FOrdemMaq = 0, FAltOrdemMaq = 0, FNrMaq = 0;
  std::string FSerieMaq, FDescTot;
  bool FImportarMRC = false, LancouLRPisCof = false, FLancouRedZISSQN = false, FAjusteRedZFeito = false;
  int FChaveMRC = 0, FChaveMRCAnt = 0, FOrdemICMSRedZ = 0, FOrdemISSRedZ = 0, FNumTotC425Aliq = 0,
      FNumTotC425AliqISS = 0, FOrdemVarCFOP = 0, FOrdemTot = 0, FNumTotC425 = 0, FOrdemDocECF = 0, FOrdemC490 = 0;
  Currency FAliqICMSRedZVarAliq, FAliqISSRedZVarAliq;
  bool FGeraC490Empresa = false;
  // The latest stored reading found by SetSqlMaiorDataMRC (owned by the pass).
  TOKA_EMP_TREDZMGR* FSqlRedZ = nullptr;
  // The writers of the readings' rows (made with the pass).
  struct TGravadoresReducaoZ;
  std::shared_ptr<TGravadoresReducaoZ> FGravadoresRedZ;

  // ---- Consumer notes, passenger tickets and SAT coupons (C300 to C390, D300 to D420, C800, C850) (uImportacaoSpedMGRConsumidor.cpp) ----
  // The current document from the line: an exit of prModelo, situation 0, issued by the company,
  // of the default participant of model documents, series and sub-series at prCampoSerie and the
  // next field, numbers and date at the fields given; false (the document not imported) when its
  // date is outside the period or exits are not imported.
  bool IniciaDocumentoModelo(const std::string& prModelo, int prCampoSerie, int prCampoNumIni, int prCampoNumFim,
                             int prCampoData);
  // C300 / C350: the model-02 exit of a daily summary or of a single note, with its PIS/COFINS row;
  // the participant is the default one of model documents.
  void SetDadosC300();
  void SetDadosC350();
  // C320 / C390: the analytic line prepared for its items or written as the item line when products
  // are not launched (C390: the note's held items as product lines when they are).
  void SetDadosC320();
  void SetDadosC390();
  // C321: the summary's item as a product line of its C320 (nothing without product lines).
  void SetDadosC321();
  // C370: an item held for the note's C390 (products launched only); C380: its ST complement, held
  // with it and written after its product line (written at once without product lines).
  void SetDadosC370();
  void SetDadosC380();
  // D300 / D410: the ticket exit with its item line and ticket values; D301 / D411 cancelled
  // numbers; D310 the municipality of a D300; D400 the daily movement summary; D420 the summary's
  // values by municipality shared among its documents.
  void SetDadosD300();
  void SetDadosD301();
  void SetDadosD310();
  void SetDadosD400();
  void SetDadosD410();
  void SetDadosD420();
  // C800: the CF-e SAT exit (a cancelled one with one item line of the cancelled-notes nature);
  // C850 its item line and, for regular model-59 coupons, its C850 row.
  void SetDadosC800();
  void SetDadosC850();
  // At the end of a coupon (before the first line that is not one of its own): its item lines of
  // several rates keep rate 0 and one row per rate under them, as the CF-e import stores them.
  void FechaAliquotasCupom();
  // The SAT equipment of the current C800 line: found among this run's (its start moved back to an
  // earlier coupon), else staged from the stored registry's row of the serial number, else new
  // under a code above every stored and staged one of the company. Answers its code.
  int SetDadosMaquinaSATCFe(TDateTime prDataCupom);
  // The managers and writers of the group (part of CriaGerenciadores; the writers are owned through
  // shared pointers, whose deleters are made where the classes are complete).
  void CriaGerenciadoresConsumidor();
  // The ticket managers of the pass (rows of the exits' session), for the review and the flush.
  std::vector<TDAOFactory*> GetGerenciadoresBilhetes() const;
  // The managers of the group whose staged rows a failed run drops: the ticket managers and the
  // C380 rows of the exits' product lines (no detail of them).
  std::vector<TDAOFactory*> GetSessaoConsumidor() const;
  // An item of a C350 note held until its C390, with its C380 lines.
  struct TProdutosC170 {
    std::string FCodItem;
    Currency FQtd, FVlrItem, FVlrDesc;
    std::vector<std::vector<std::string>> FLinhasC380;
  };
  std::vector<TProdutosC170> FListaProdC370;
  // The imported D410 documents of the current D400 summary, in the order read, and its total.
  std::vector<std::pair<int, TReg410>> FDocumentosD410;
  Currency FVlrTotalD400;
  // Group state of the current coupon.
  bool FCupomCancelado = false;
  int FRcEquipSatCfe = 0;
  bool FAliquotasCupomPendentes = false;  // C850 lines gathered rows by rate not yet broken down
  // The item writer whose D190/D590 lines gathered rows by rate not yet broken down (none when none).
  TImportacaoItemLancamentoEntSai* FAliquotasDocumentoPendentes = nullptr;
  class TOKA_EMP_TC300350SAIMGR* FC300350SaiDAO = nullptr;
  class TOKA_EMP_TD400SAIMGR* FD400SaiDAO = nullptr;
  class TOKA_EMP_TD411SAIMGR* FD411SaiDAO = nullptr;
  class TOKA_EMP_TD420SAIMGR* FD420SaiDAO = nullptr;
  class TOKA_EMP_TRESMOVDIARIOMGR* FRMDDAO = nullptr;
  class TOKA_EMP_TRESMOVDIARIOMGR* FRMDBancoDAO = nullptr;
  class TOKA_EMP_TC850SAIMGR* FC850SaiDAO = nullptr;
  std::shared_ptr<class TImportacaoD400Padrao> FImportacaoD400;
  std::shared_ptr<class TImportacaoD411Padrao> FImportacaoD411;
  std::shared_ptr<class TImportacaoD420Padrao> FImportacaoD420;
  std::shared_ptr<class TImportacaoRMDPadrao> FImportacaoRMD;
  std::shared_ptr<class TImportacaoC850SAI> FImportacaoLancamentoC850SAI;
  std::shared_ptr<class TImportacaoLancamentoC380> FImportacaoC380;
  class TTPARGERMGR* FParGerConsumidor = nullptr;
  TPacoteSped FPacoteBilhetes;
  // Flushes the ticket managers, the daily movement summaries and the C380 rows of the exits'
  // product lines to their sessions (prForce: whatever they hold); the ticket rows take their exit's
  // final key in BDEDITCHAVE when the exits' session is committed, and their managers copy them
  // under it afterwards.
  void CheckWriteBilhetes(bool prForce);

  // ---- Assessments, sub-assessments, inventory and card operations (E100 to E316, 1900 to 1926, H005 to H030, 1600, 1601) (uImportacaoSpedMGRApuracao.cpp) ----
  // E100: the start of the ICMS period and whether it lies inside the file's period.
  void SetDadosE100();
  // E111 to E116: the ICMS adjustments with their processes and documents, the declared values (only
  // for a period inside the file's) and the obligations, staged for the review.
  void SetDadosE111();
  void SetDadosE112();
  void SetDadosE113();
  void SetDadosE115();
  void SetDadosE116();
  // E200 to E250: the ICMS-ST period of a state, its adjustments (processes, documents) and
  // obligations.
  void SetDadosE200();
  void SetDadosE220();
  void SetDadosE230();
  void SetDadosE240();
  void SetDadosE250();
  // E300/E316: the DIFAL/FCP period of a state and its obligations (one without revenue code is
  // told and skipped).
  void SetDadosE300();
  void SetDadosE316();
  // 1900 to 1926: the sub-assessments of the types the company has configured (another type is told
  // once and its lines skipped).
  void SetDados1900();
  void SetDados1910();
  void SetDados1921();
  void SetDados1922();
  void SetDados1923();
  void SetDados1926();
  // H005/H010: the inventory date and each item with its H020 and H030 read ahead.
  void SetDadosH005();
  void SetDadosH010();
  // 1600/1601: card operations per participant, and per payment institution and intermediary.
  void SetDados1600();
  void SetDados1601();
  // The managers and writers of these registers (part of CriaGerenciadores) and their buffers.
  void CriaGerenciadoresApuracao();
  void CheckWrite1921(bool prForce);
  void CheckWrite1923(bool prForce);
  void CheckWrite1926(bool prForce);
  void CheckWriteE115(bool prForce);
  // Their parts of SetListaSessaoDAO, PreencherFListaDAO (E111 whatever the options, the others with
  // the assessment option) and the forced CheckWrite (then the 1921 codes, with the option).
  void SetListaSessaoDAOApuracao(std::vector<TDAOFactory*>& prLista);
  void PreencherFListaDAOApuracao();
  // These managers of the review list in its order: E111 (unless prSoDaOpcao), then those of the
  // assessment option.
  std::vector<TDAOFactory*> GetGerenciadoresApuracao(bool prSoDaOpcao) const;
  void CheckWriteApuracao();
  // A code of the file found in a code table: key (0 when not registered), code and description.
  struct TCodigoArquivo {
    int FChave = 0;
    std::string FCodigo, FDescricao;
    int FClasse = -1;  // the due-date class written after a revenue code, -1 when none
  };
  // The revenue code of an obligation by the official code of the file (the company's state first):
  // the code as written, else the code followed by its due-date class (as the EFD export writes it),
  // else the same digits.
  TCodigoArquivo GetCodigoReceitaArquivo(const std::string& prCodigo);
  // The obligation code of the file (OKA_BASE_TTABCODICMSREC.BDICMSRECEXP).
  TCodigoArquivo GetCodigoObrigacaoArquivo(const std::string& prCodigo);
  // The state of an abbreviation, 0 when none.
  int GetCodigoUF(const std::string& prSigla);
  // E116/E250 (E316 through PoeCodigosObrigacao): the obligation of the line appended under the next
  // order with its codes and values, not posted; false (told) when an earlier import stored it.
  bool SetDadosObrigacao(class TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR* prDAO, const char* prRegistro,
                         const char* prTabela, int& prOrdem, int prUF);
  // E112/E230 (appended and posted) and E113/E240 (appended with the columns they share, not posted)
  // under their adjustment.
  void PoeProcessoAjuste(class TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR* prDAO, int prOrdemAjuste, int prOrdem,
                         int prOrigemVazia);
  void PoeDocumentoAjuste(class TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR* prDAO, int prOrdemAjuste, int prOrdem,
                          int prVinculo);
  void PoeCodigosObrigacao(class TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR* prDAO, const TCodigoArquivo& prReceita,
                           const TCodigoArquivo& prObrigacao);
  TDateTime FDataIniE100 = TDateTime(-1.0);
  bool FImportaRegE100 = false;
  int FOrdemE111 = 0, FOrdemE112 = 0, FOrdemE113 = 0, FOrdemE116 = 0, FOrdemE220 = 0, FOrdemE230 = 0, FOrdemE240 = 0,
      FOrdemE250 = 0, FOrdemE316 = 0, FORDVINCPROE113 = 0, FORDVINCPROE240 = 0;
  std::string FUFE200;
  int FREFE200 = 0, FCODUFE300 = 0;
  int FCodSubApuracao = 0, FReferenciaBloco1900 = 0, FChave1921 = 0;
  int FRefH010 = 0;
  // The last E111 / E220 / 1921 was stored by an earlier import (its children are not staged).
  bool FE111Armazenado = false, FE220Armazenado = false, F1921Armazenado = false;
  std::string FUFEmpresaApuracao;
  class TOKA_EMP_TAJUICMSE111MGR* FOKA_EMP_TAJUICMSE111DAO = nullptr;
  class TOKA_EMP_TAJUICMSE116MGR* FOKA_EMP_TAJUICMSE116DAO = nullptr;
  class TOKA_EMP_TAJUICMSSTE220MGR* FOKA_EMP_TAJUICMSSTE220DAO = nullptr;
  class TOKA_EMP_TAJUICMSSTE250MGR* FOKA_EMP_TAJUICMSSTE250DAO = nullptr;
  class TOKA_EMP_TAJUICMSSTE316MGR* FOKA_EMP_TAJUICMSSTE316DAO = nullptr;
  class TOKA_EMP_TAJUICMSE115MGR* FOKA_EMP_TAJUICMSE115DAO = nullptr;
  // The E115 writer of the pass (freed with the pass by a holder among its objects).
  class TImportacaoE115* FImportacaoE115 = nullptr;
  class TImportacaoAjuste1921* FImportacao1921 = nullptr;
  class TImportacaoAjuste1926* FImportacao1926 = nullptr;
  class TImportacaoLancamentoInventario* FImportacaoLancamentoInventario = nullptr;
  class TImportacaoOperacaoCartao* FImportacaoOperacaoCartao = nullptr;
  class TImportacaoOperacaoCartao1601* FImportacaoOperacaoCartao1601 = nullptr;
  TPacoteSped FPacote1921, FPacote1926, FPacoteE115;

  // ---- Block 0 complements, fixed assets, CIAP and block 1 (0210, 0220, 0221, 0300, 0305, 0450, G125 to G140, 1100 to 1370) (uImportacaoSpedMGRBloco1.cpp) ----
  // The export and fuel managers and records of a pass, their counters back at 0 (part of
  // CriaGerenciadores): the stored tanks, pumps, seals and nozzles of the company loaded for the
  // lookups and the review.
  void CriaGerenciadoresBloco1();
  // 0220: a conversion factor of the product of the preceding 0200 (its unit registered when
  // new); without unit or factor a message and no row.
  void SetDados0220();
  // The conversion factors of the run (TFATCONV, held for the review with the products) and their
  // import object.
  TDAOFactory* FFatConvDAO = nullptr;
  class TIMPORTACAO_FATCONV* FImportacaoFatConv = nullptr;
  // The session managers of the exports (declarations, invoices, indirect exports); the review
  // confirms the three together.
  std::vector<TDAOFactory*> GetSessaoBloco1() const;
  std::vector<TDAOFactory*> GetExportacoesBloco1() const;
  // 0450: the complementary information text (its first 255 characters, trimmed) under the file's
  // code, staged once per text.
  void SetDados0450();
  // 1100, 1105, 1110: an export declaration, its invoices and their indirect exports, numbered by
  // the run (declaration key, invoice order, indirect order) and staged on one session.
  void SetDados1100();
  void SetDados1105();
  void SetDados1110();
  // 1300: the fuel of the day (its product by the file's item code) and the movement date.
  void SetDados1300();
  // 1310: the tank of the line resolved or staged (SetDadosTanques), then its day's movement.
  void SetDados1310();
  // 1320: one nozzle's sales of the tank movement, kept until the end of the file.
  void SetDados1320();
  // 1350, 1360: a pump under the run's next provisional code, and its seals.
  void SetDados1350();
  void SetDados1360();
  // 1370: a nozzle of the current pump on the staged tank of its number; a number no staged tank
  // has gives a finding and no row.
  void SetDados1370();
  // The tank of the current 1310 (FCadTanquesFields): one staged tank per company, number and
  // fuel; an existing tank of the company gives its code; a number reused for another fuel after
  // the end of use of the first starts a new period of use.
  void SetDadosTanques();
  // The kept 1320 lines as sales rows of their movements, each on the nozzle of its number.
  void SetDadosVolumeVendas();
  // One kept 1320 line.
  struct TVolumeVendas1320 {
    int FCodEmp = 0, FChave = 0, FChaveVendas = 0, FCodTanque = 0, FCodBico = 0, FNumInter = 0;
    std::string FMotivoInter, FNomTecnico, FCPFTecnico, FCNPJEmp;
    double FLeituraIni = 0, FLeituraFim = 0, FAfericoes = 0, FVolVendas = 0;
  };
  std::vector<TVolumeVendas1320> FCdsVolumeVendas1320;
  // A stored tank of the company, with its fuel's item code.
  struct TTanqueExistente {
    int FCodTanque = 0, FNumero = 0, FCodProd = 0, FCapTanque = 0;
    std::string FApelido, FCodSaida;
    TDateTime FDtInicioUso = TDateTime(-1.0), FDtFimUso = TDateTime(-1.0);
  };
  std::vector<TTanqueExistente> FTanquesExistentes;
  // The company's plan of inconsistency actions lets the import update stored tanks (no plan: yes).
  bool FAtualizaTanques = true;
  class TImportacaoNFExp1100* FImportacaoNFExp1100 = nullptr;
  // Shared, not unique: its type stays incomplete where the importer is destroyed.
  std::shared_ptr<class TImportacaoInfComplementar> FImportacaoInfComplementar;
  class TObjListaDAOConsulta* FListaConsultaCombustivel = nullptr;
  // The current 1100 is an export the company has stored: its 1105 and 1110 lines write nothing.
  bool FExportacaoGuardada = false;
  int FChave1100 = 0, FOrdem1105 = 0, FOrdem1110 = 0, FChave1310 = 0, FChave1320 = 0, FCodBomba = 0, FCodLacre = 0,
      FCodTanque = 0, FOrdVincProTanque = 0;
  // The existing pump the current 1350 stands for (0 when new).
  int FEditChaveBomba = 0;

  // ---- Service documents, other documents and real-estate operations (A100 to A170, F100, F200) (uImportacaoSpedMGRContribuicoes.cpp) ----
  // Above 0 (the default, cPacoteServicosSessao): the service entries of the pass are staged in their
  // import session and flushed between documents in packets of that many rows, committed from the
  // session by the review; 0 holds them in memory until the review.
  static constexpr int cPacoteServicosSessao = 2000;
  void SetPacoteServicosNaSessao(int prPacote) { FPacoteServicosNaSessao = prPacote; }
  int FPacoteServicosNaSessao = cPacoteServicosSessao;
  // A100: the service document as a service entry (header and one item line) when its date and the
  // services option let it in; its children are written only then.
  void SetDadosA100();
  // A110, A120, A170: rows under the service entry of the last A100 imported.
  void SetDadosA110();
  void SetDadosA120();
  void SetDadosA170();
  // F100: the other document or operation as an other-document entry.
  void SetDadosF100();
  // Above 0 (the default, cPacoteDemaisSessao): the other-document entries of the pass are staged in
  // their import session and flushed between documents in packets of that many rows, committed from
  // the session by the review; 0: held in memory until the review.
  static constexpr int cPacoteDemaisSessao = 2000;
  void SetPacoteDemaisNaSessao(int prPacote) { FPacoteDemaisNaSessao = prPacote; }
  int FPacoteDemaisNaSessao = cPacoteDemaisSessao;
  // F200: the real-estate operation (new, or the stored one it updates) and the period's payment.
  void SetDadosF200();
  // Kind of service entry of the current A100: 1 taken (field 2 is 0), else 0 rendered.
  int GetTipoLan() const;
  // Payment condition of the current A100 (field 13): 0, 1, anything else 2.
  int GetCondPgto() const;
  // The service nature from the states of the company and the participant and the kind; 0 for
  // another kind, or when the item manager's natures are loaded and hold none of that code.
  int GetCFOP(int prTipoLan);
  // The managers and writers of the block A, F100 and F200 registers (part of CriaGerenciadores).
  void CriaGerenciadoresContribuicoes();
  // Flushing of the service entries and of the other documents, each with its children, between
  // documents: called with the number of the document being written (a new number only before the
  // new document is written), each member with its own packet and last document, so a document
  // never leaves in two flushes. A manager that holds its rows for the review sends nothing.
  void CheckWriteLancamentoServico(bool prForce, int prDocumento = 0);
  void CheckWriteDemaisDocumentos(bool prForce, int prDocumento = 0);
  TPacoteSped FPacoteLanSer, FPacoteDemaisDoc;
  // Service documents (A100 and model-99) and other documents (F100) of the pass, numbered as
  // their writing starts.
  int FServicosEscritos = 0, FDemaisDocEscritos = 0;
  // The service documents the pass has written (kind, number, series, file participant, issue
  // date): a document that comes again in the file is not written twice, whether the first one is
  // still held by its manager or not.
  std::set<std::string> FServicosDoArquivo;
  // True (and the repeat reported) when the pass has written that service document already;
  // otherwise records it.
  bool ServicoRepetidoNoArquivo(int prTipoLan, const std::string& prNumero, const std::string& prSerie,
                                const std::string& prParticipante, TDateTime prEmissao);
  bool FImportouA100 = false;
  TLancamentoItemServicoMGR* FLancamentoItemServicoDAO = nullptr;
  TOKA_EMP_TA110MGR* FOKA_EMP_TA110DAO = nullptr;
  TOKA_EMP_TA120MGR* FOKA_EMP_TA120DAO = nullptr;
  TImportacaoLancamentoServico* FImportacaoLancamentoServico = nullptr;
  TImportacaoItemLancamentoServico* FImportacaoItemLancamentoServico = nullptr;
  // Shared: their type is complete only where they are made.
  std::shared_ptr<TImportacaoA110> FImportacaoA110;
  std::shared_ptr<TImportacaoA120> FImportacaoA120;
  // Borrowed from the service item writer on the first A170.
  TImportacaoA170* FImportacaoA170 = nullptr;
  // The company's state and city (read once per pass).
  std::string FSiglaUFEmp;
  int FCodCidEmp = 0;
  bool FEmpresaLida = false;
  TImportacaoDemaisDocumentos* FImportacaoDemaisDocumentos = nullptr;
  TOKA_BASE_TCADTIPODEMDOCMGR* FOKA_BASE_TCADTIPODEMDOC = nullptr;
  // Real-estate operations and their payments (F200): managers of the pass and their records.
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* FOperacoesImobDAO = nullptr;
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* FPagamentosImobDAO = nullptr;
  std::shared_ptr<TImportacaoLancamentoOperImobiliaria> FImportacaoOperImob;
  std::shared_ptr<TImportacaoLancamentoOperImobiliariaPagamento> FImportacaoPagtoOperImob;
  // F200 lines of the run: the provisional key of a new operation.
  int FRCF200 = 0;
  // The company's highest stored operation key (read on the first F200 of a pass).
  int FChaveBaseF200 = -1;

  // ---- Block K (K200 to K280) (uImportacaoSpedMGRBlocoK.cpp) ----
  void CriaGerenciadoresBlocoK();
  void SetDadosK200();
  void SetDadosK210();
  void SetDadosK215();
  void SetDadosK220();
  void SetDadosK230();
  void SetDadosK235();
  void SetDadosK250();
  void SetDadosK255();
  // A K235 (register kind 0) or K255 (1) under the production header read last.
  void SetDadosInsumoBlocoK(int prCodRegistro, double prQtd);
  void SetDadosK260();
  void SetDadosK265();
  void SetDadosK270();
  void SetDadosK275();
  void SetDadosK280();
  // Send the staged rows of a header with its children when prForce or when the lines staged
  // since the last send reach the packet size.
  void CheckWriteK200(bool prForce);
  void CheckWriteK210(bool prForce);
  void CheckWriteK215(bool prForce);
  void CheckWriteK220(bool prForce);
  void CheckWriteK230K250(bool prForce);
  void CheckWriteK235K255(bool prForce);
  void CheckWriteK260(bool prForce);
  void CheckWriteK265(bool prForce);
  void CheckWriteK270(bool prForce);
  void CheckWriteK275(bool prForce);
  void CheckWriteK280(bool prForce);
  void CheckWriteBlocoK();
  // A child line is staged only under the header line read last of its kind when that one was
  // staged: else it is skipped with a finding naming its line.
  bool PaiBlocoKImportado(const std::string& prPai);
  // The company's SPED activity (BDATIVIDADESPED; 0 industrial or equivalent), read at each pass.
  int FAtividadeSped = 1;
  int FRcK200 = 0, FRcK210 = 0, FRcK215 = 0, FRcK220 = 0, FRcK230K250 = 0, FRcK235K255 = 0, FRcK260 = 0,
      FRcK265 = 0, FRcK270 = 0, FRcK275 = 0, FRcK280 = 0;
  // The header register last read of each family (K210, K230 or K250, K260, K270) when it was
  // staged; empty when it was skipped or none was read.
  std::string FPaiK210, FPaiK230K250, FPaiK260, FPaiK270;
  // A header line (K200 to K300) identical to a row the company already stores: told on one line
  // and not staged, and the children of a header go with it (a second import of the same file
  // would otherwise store every row again). prTabela's query (company condition) is asked once per
  // pass whether the company has rows at all; prFiltro adds the line's values.
  bool LinhaBlocoKGravada(const TTextoSQL& prTabela, const TTextoSQL& prFiltro, bool prTemFilhos);
  std::map<std::string, bool> FBlocoKComLinhas;
  // Unattended runs (scheduler, integration): the cash-register summary edits, and their values
  // from the company's inconsistency actions when every one of them is defined (else all empty).
  void CriaEditsMRCAutomatica();
  void PreencheMRCAutomatica(TDAOFactory* prAcoes);
  // The values of unattended runs from the company's inconsistency actions (first row): the CFOP
  // and participant of cancelled notes and of consumer sales (0: empty), the cash-register summary
  // and the CFOP-of-C170 option. Nothing without actions.
  void PreencheAcoesAutomatica(TDAOFactory* prAcoes);
  // A line of a family an unattended run has no option for (K100 to K280, 1100 to 1110, 0300,
  // 0305, G125 to G140): one finding per pass that those registers were not imported.
  void AvisaFamiliaSemOpcao(TCheckBox_Padrao_KVT* prOpcao);
  bool FAvisouFamiliaSemOpcao = false;
  // The K260 lines of the file were dropped for a company other than industrial (told once a pass).
  bool FAvisouK260SemAtividade = false;
  TEdit* GetEditEspecieMRC() const { return FEditEspecieMRC; }
  TEdit* GetEditSerieMRC() const { return FEditSerieMRC; }
  TEdit* GetEditCONDPGTOMRC() const { return FEditCONDPGTOMRC; }
  TEdit* GetEditTIPOMAQMRC() const { return FEditTIPOMAQMRC; }
  TEdit* GetEditCODOBSMRC() const { return FEditCODOBSMRC; }
  TEdit_Codigo_Search_KVT* GetEditCODTERMRC() const { return FEditCODTERMRC; }

  // ---- Fixed assets and CIAP (0300, 0305, G125 to G140), product composition (0210, 0221) (uImportacaoSpedMGRBens.cpp) ----
  // The asset managers and record of a pass, and the composition rows of the file (part of
  // CriaGerenciadores).
  void CriaGerenciadoresBens();
  // 0300: an asset of the company (written by its 0305; a component, which has none, at once).
  void SetDados0300();
  void SetDados0305();
  // G125, G130, G140: a movement of an asset, its document and its items, on the asset's rows.
  void SetDadosG125();
  void SetDadosG130();
  void SetDadosG140();
  // 0210, 0221: an input the product of the preceding 0200 consumes (files before 2022) and an
  // atomic item it holds, kept until the end of the file.
  void SetDados0210();
  void SetDados0221();
  // The composition rows the review confirms, under the products option.
  std::vector<TDAOFactory*> GetGerenciadoresComposicao() const;
  TDAOFactory* FInsumoDAO = nullptr;
  TDAOFactory* FCorrelacaoDAO = nullptr;
  class TIMPORTACAO_INSUMOS* FImportacaoInsumo = nullptr;
  class TImportacao_Correlacao* FImportacaoCorrelacao = nullptr;
  // The asset rows the review confirms (register, ICMS card, write-offs), under the assets option.
  std::vector<TDAOFactory*> GetGerenciadoresBens() const;
  // End of the file: each new component's main asset, and the composition rows of the file with
  // every input's product (its 0200 may come after the 0210). Safe to repeat.
  void CheckWriteBens();
  TDAOFactory* FBemDAO = nullptr;
  TDAOFactory* FBemICMSDAO = nullptr;
  TDAOFactory* FBemBaixaDAO = nullptr;
  class TImportacaoBens* FImportacaoBem = nullptr;
  // The company's chart of accounts and cost-centre plan in force at the file's start.
  int FCodPlaPadraoBens = 0, FCodCentrosBens = 0;

  // ---- PIS/COFINS adjustments of returned sales (M220/M620) (uImportacaoSpedMGRAjustesM220620.cpp) ----
  // The adjustment and link managers of a pass (part of CriaGerenciadores), handed to the entries
  // manager and the entry product writer.
  void CriaGerenciadoresAjustesM220620();
  // After each incoming product line: the line's adjustment, by the entry's first number, series,
  // participant and entry date.
  void SetAjusteM220620Linha();
  // The review's step after the entries' server keys: the links follow their entries.
  void ConfirmaAjustesM220620();
  TAjustesM220620Importacao FAjustesM220620;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  // Start of each pass: counters, flags and the records of the current document made anew.
  void IniciarVariaveis();
  void LiberaRecords();
  // The dispatch table.
  bool Despacha(int prLinha, const std::string& prReg, std::string& prRegAnterior);
  void ExecutaHandler(const std::string& prRegistro);
  // The current line's fields, split as read.
  void SetCamposLinha(const std::string& prLinha);
  // A key-check pass keeps, as the conference reads the file, the lines it reads beyond their
  // register (SetDados: the period of 0000, the C420 total's code, the access keys; a key line up to
  // its key) and those without their leading bar; the pass then reads only these.
  void GuardaLinhaVerificacao(int prNumero, const std::string& prLinha);
  // The key-check pass's reading of the lines kept, by the import pass's rules for the lines it skips
  // and the line that stops it.
  void LeLinhasVerificacao();
  // A question of the run; unattended runs never ask (prPadrao is the answer).
  bool Pergunta(const std::string& prMensagem, bool prPadrao);
  void Aviso(const std::string& prMensagem, int prTipo);
  std::string CNPJEmpresa(int prCodEmp) const;
  bool LeParametroD300(const std::string& prDataIni);
  int EmpresaFilial(const std::string& prCNPJMascara) const;
  void RemoveTemporario();

#define ESCRITA_CAMPO_OPCAO(Campo, Setter) TCheckBox_Padrao_KVT* Campo = nullptr;
  ESCRITA_OPCOES_SPED(ESCRITA_CAMPO_OPCAO)
#undef ESCRITA_CAMPO_OPCAO
  TMaskEdit_Search* FEditCodNatNotasCanc = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodTerNotasCanc = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodTerMod2 = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodTerModelo65 = nullptr;
  TEdit_Codigo_Search_KVT* FEditCODTERMRC = nullptr;
  TEdit* FEditCODOBSMRC = nullptr;
  TEdit* FEditCONDPGTOMRC = nullptr;
  TEdit* FEditEspecieMRC = nullptr;
  TEdit* FEditSerieMRC = nullptr;
  TEdit* FEditTIPOMAQMRC = nullptr;
  TEdit* FEditOBSERVACAOMRC = nullptr;
  TEdit* FEditServicoEspecie = nullptr;
  TEdit* FEditAquisicao = nullptr;
  TEdit* FEditSujeitoPag = nullptr;
  TEdit* FEditNaoSujeitoPag = nullptr;

  TTipoSped FTipoSped = SpedICMS;
  bool FIsSpedContribuicoes = false, FVerificaNotasLancadas = false, FIgnoraData = false, FCriaNodos = true,
       FConsideraCFOPCampo12C170 = false, FConsideraMod99 = false, FCampo25Prod = false, FIsSpedfiscal = false,
       FTrovoMovEnt = false, FTrovoMovSai = false;
  std::string FSpedTrovoTipoMov;
  TDAOFactory* FAcoesInconsistenciaDAO = nullptr;
  int FQuantidadeArquivos = 0;
  TDateTime FDataInicioBloqueio, FDataFinalBloqueio;
  // By the register's code in upper case: looked up for every line of the file.
  std::unordered_map<std::string, THandlerRegistro> FHandlers;
  std::set<std::string> FSemHandlerAvisados;
  // Controls of the unattended option set (owned).
  std::vector<std::unique_ptr<TComponent>> FControlesCriados;
  // The file handed as lines (not a capture-service run): kept for the readers.
  std::string FArq;             // temporary copy of a capture-service run
  std::string FPastaTemporaria; // its private folder
  bool FCopiaFalhou = false;     // the copy of the list handed failed: the next run imports nothing
  bool FChavesVerificadas = false;  // the key check of the last key-check pass ran to its end
  bool FListaCarregada = false;
  // The reading of every line of the file before its passes (the key-check pass reads it for the
  // import pass after it): the documents it keeps out are skipped by every pass.
  std::shared_ptr<TConferenciaLinhasSped> FConferencia;
  bool FConferenciaDoPasseAnterior = false;
  struct TLinhaVerificacao {
    int FNumero = 0;
    bool FSemBarra = false, FEmBranco = false;
    std::string FTexto;  // a line with a bar: as far as the pass reads it
  };
  std::vector<TLinhaVerificacao> FLinhasVerificacao;
  int FLinhasConferidas = 0;
  // Reads the file through the checker once for the run; false when the file is refused whole.
  bool ConfereLinhasArquivo();
  // The reason the file's period (its 0000 line, the current fields) lies outside the run's; empty
  // when it lies inside.
  std::string PeriodoForaDaImportacao() const;
  std::vector<std::string> FLinhasLista;
  std::set<std::string> FChavesD410;
  std::function<int64_t()> FRelogio;
  TOKA_BASE_TVINCMODESPMGR* FVinculoModEsp = nullptr;
  bool FBarraDoChamador = false;
  // Import objects of the pass (owned).
  TImportacaoSpedProducaoConjunta* FImportacaoProducaoConjunta = nullptr;
  // Managers and import objects of the pass (all owned by the importer), in creation order.
  std::vector<TComponent*> FObjetosPassagem;
  void LiberaObjetosPassagem();
  // The complementary-information registry's rows staged in its session, which its confirmation
  // merges and leaves there: deleted before the registry is freed (a new pass, the importer freed).
  void LiberaSessaoInfComplementares();
  void CriaGerenciadores();
  // The company's exchange plans for the month of the run, both directions, loaded once per pass
  // and handed to the C100, C195 and C197 writers (their actions write the plans' observations and
  // adjustments); the log of the actions applied is kept at the end of the pass.
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  void LigaPlanoAcoesTroca();
  void SalvaLogPlanoAcoesTroca();
  template <class T>
  T* Guarda(T* prObjeto) {
    FObjetosPassagem.push_back(prObjeto);
    return prObjeto;
  }

  // The query of a lookup (the registry lookups of the F200 lines run here).
  virtual std::vector<std::vector<Variant>> ConsultaCadastro(const TTextoSQL& prSQL);
  // Lookup answers of the run, in the order found; a key looked up and not answered keeps -1.
  template <class T>
  using TListaConsulta = std::vector<std::pair<std::string, std::shared_ptr<T>>>;
  TListaConsulta<TDadosTerceiro> FListaTer;
  TListaConsulta<TDadosEmpre> FListaEmpre;
  TListaConsulta<TDadosUnidImob> FListaUnidImob;
  TListaConsulta<TDadosLanOperImob> FListaLanOperImob;
  std::map<std::string, int> FIndiceTer, FIndiceEmpre, FIndiceUnidImob, FIndiceLanOperImob;
  std::map<std::string, int> FChavesTanqueBomba;
};

}  // namespace escrita
