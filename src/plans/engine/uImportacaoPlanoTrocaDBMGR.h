#pragma once
// Import of exchange plans from a "|"-separated text file. A "PLANTRCKVT" line starts a plan (code,
// description); a "FILTRCKVT" line gives a plan row with its filters (kind of document, model,
// species, series, CFOP, participant, NCM, ICMS rate, CSTs, product); each "ACAOTRCKVT" line sets
// one action of the row read last (tax, field, action code, values). The headers, rows, composed
// bases and participant and NCM lists are staged in import-mode objects and the host's review opens,
// from which they are saved (ConfirmaImportacao). Codes that are not found are informative
// inconsistencies; a row whose filter was not found is left out (it would apply more widely than
// the file meant). Only a malformed number or a text longer than its column stops the run, and then
// nothing stays staged and no review opens.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/kvt/dao/Importacao_Padrao_MGR.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TOKA_BASE_TPLATROCAMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_BASE_TTIPOTROCAMGR;
class TOKA_BASE_TSOMABCMGR;
class TOKA_BASE_TSUBTRACAOBCMGR;
class TOKA_BASE_TPLANOACOESTROCA_F11MGR;
class TDAOFactory;

class TImportacaoPlanoTrocaMGR : public TImportacao_Padrao_MGR {
  KVT_CLASS(TImportacaoPlanoTrocaMGR, TImportacao_Padrao_MGR)

public:
  using TImportacao_Padrao_MGR::TImportacao_Padrao_MGR;
  ~TImportacaoPlanoTrocaMGR() override;

  // A process class without a table ("dmKVTConsulta", "TBSQL", "TSQL").
  static TImportacaoPlanoTrocaMGR* CreateMgr(TComponent* prOwner);

  // The base's, then the staged rows of an earlier run dropped.
  bool Inicializa() override;
  // Reads the file set in FArquivo (its first file) and stages its plans; then opens the review, or
  // says there is nothing to import. A stopping error (a malformed number, a text longer than its
  // column, a plan of the screen that is not stored, a file that cannot be read) raises after the
  // progress closes: nothing stays staged and no review opens.
  void Execute() override;
  // Frees what an earlier run staged and creates the staged objects of a run.
  void CriaDAONodos() override;
  // The composed bases and the lists go with the plan rows (shown under them, saved with them).
  void SetAggregates();
  // Opens the review "TfrImportacaoPlanoTrocaTreeView" with the staged headers and rows.
  virtual void ChamaProcessoTreeView();
  // Sets to 0 every mode column the file's action lines can fill (the row being staged).
  void GravaComboBox();

  // The screen's plan code: when above 0, every row of the file goes into that stored plan.
  void SetCODPLANO(int prCodPlano) { FCODPLANO = prCodPlano; }
  int GetCODPLANO() const { return FCODPLANO; }
  // The answer given beforehand to the question about a plan that already exists ("Sim para todos"
  // or "Não para todos"); empty: the question is asked.
  void SetMsgCompl(const std::string& prResposta) { FMsgCompl = prResposta; }

  // Writes the staged headers, rows, composed bases and lists in one transaction: all or nothing (a
  // failure raises with the database's text and leaves them staged).
  void ConfirmaImportacao();

  TOKA_BASE_TPLATROCAMGR* GetPlanoTrocaDAO() const { return FPlanoTrocaDAO; }
  TOKA_BASE_TPLANOACOESTROCAMGR* GetAcoesPlanoTrocaDAO() const { return FAcoesPlanoTrocaDAO; }
  TOKA_BASE_TTIPOTROCAMGR* GetTipoTrocaDAO() const { return FTipoTrocaDAO; }
  TOKA_BASE_TSOMABCMGR* GetSomaBCDAO() const { return FSomaBCDAO; }
  TOKA_BASE_TSUBTRACAOBCMGR* GetSubBCDAO() const { return FSubBCDAO; }
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* GetNCMF11DAO() const { return FNCMF11DAO; }
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* GetTERF11DAO() const { return FTERF11DAO; }
  // Whether the last run was cancelled from the progress.
  bool GetCancelado() const { return FCancelado; }
  // Rows the last run left out because the plan it writes into already holds an equal row.
  int GetQtdRepetidas() const { return FQtdRepetidas; }
  // Rows the last run left out because one of their filters was not found.
  int GetQtdRecusadas() const { return FQtdRecusadas; }

private:
  struct TLookups;
  // What an action line names: field and tax tokens, tax code, target column.
  struct TAcao;

  void LePlano();
  void LeLinhaFiltros();
  void LeAcao();
  void FinalizaLinha(bool prDescarta);
  void ExcluiLinhaEncenada();
  std::string Assinatura(TDAOFactory& prLinha, const std::string& prFilhos) const;
  std::string AssinaturaFilhosEncenados();
  void CarregaLinhasExistentes(int prCodPlano);
  int NovoCodigoPlano();
  void ParticipanteDaLinha();
  void CSTFiltro(int prCampo);
  // The value an action line stores (-1: the action code is not one of the field's), with its side
  // effects on the row; prGrava false: nothing is written (a CFOP not registered).
  Variant ValorAcao(const TAcao& prAcao, bool& prGrava);
  void BaseComposta(int prCodImposto, int prCodAcao);
  int ProcuraCST(int prImposto, const std::string& prTexto, std::string& prMostrado) const;
  std::string Prefixo() const;
  void Informa(const std::string& prMensagem);
  int Inteiro(const std::string& prTexto, const std::string& prCampo) const;
  double Decimal(const std::string& prTexto, const std::string& prCampo) const;
  // The text when it fits a column of prTamanho characters; otherwise the run stops.
  std::string Texto(const std::string& prTexto, size_t prTamanho, const std::string& prCampo) const;

  TOKA_BASE_TPLATROCAMGR* FPlanoTrocaDAO = nullptr;               // owned
  TOKA_BASE_TPLANOACOESTROCAMGR* FAcoesPlanoTrocaDAO = nullptr;  // owned
  TOKA_BASE_TTIPOTROCAMGR* FTipoTrocaDAO = nullptr;              // owned
  TOKA_BASE_TSOMABCMGR* FSomaBCDAO = nullptr;                    // owned
  TOKA_BASE_TSUBTRACAOBCMGR* FSubBCDAO = nullptr;                // owned
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* FNCMF11DAO = nullptr;       // owned
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* FTERF11DAO = nullptr;       // owned
  TLookups* FLookups = nullptr;                                  // of one run

  int FCODPLANO = 0;
  std::string FMsgCompl;
  std::string FResposta;  // the answer remembered during a run
  int FCodPlano = 0;       // current plan
  int FChaveAtual = 0;     // current row key
  int wUltimoCodRec = 0;   // revenue code of the last revenue-code line found
  int FLinhaAtual = 0;     // line of the file being read (from 1)
  bool FTemLinha = false;  // a staged row takes the action lines
  bool FRecusada = false;  // a filter of that row was not found
  bool FCancelado = false;
  int FQtdRepetidas = 0;
  int FQtdRecusadas = 0;
  std::map<std::string, int> FCacheCNPJ;
  // The plan code each header of the file went to, and every header code the file gives.
  std::map<int, int> FPlanosArquivo;
  std::set<int> FCodigosArquivo;
  // Stored plans the run writes rows into, with the signatures of the rows they hold.
  std::map<int, std::set<std::string>> FLinhasExistentes;
};

}  // namespace escrita
