#pragma once
// Registry of complementary information (OKA_BASE_TCADINFCOM): the texts documents carry as
// additional information, pointed to by their order number (BDORDEMINFCOM). A row belongs to one
// company or, with BDCODEMP NULL, to all. Imports stage new texts in a session; the application
// server merges them into the registry and answers the order numbers of the dependent rows.
// - TOKA_BASE_TCADINFCOM / TOKA_BASE_TCADINFCOMMGR: the table and its manager;
// - TImportacaoInfComplementar: the import writer, which recognises a text already registered by
//   its MD5 digest (BDDESCMD5 keeps the 32 hexadecimal digits alone), code and text;
// - TVinculoLancamentoInfCompServidor: writes the registered order numbers into dependent rows.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/PlanoAcoesInconsistencia.h"
#include "core/uYKTypes.h"
#include "entries/headers/VinculoRegistroServidor.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TObjListaDAOConsulta;
class TDBGrid;

class TOKA_BASE_TCADINFCOM : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TOKA_BASE_TCADINFCOM, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  KVT_COLUNA_INTEGER(ORDEMINFCOM)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_STRING(CODINFCOM)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_STRING(DESCINFCOM)
};

class TOKA_BASE_TCADINFCOMMGR : public TOKA_BASE_TCADINFCOM {
  KVT_CLASS(TOKA_BASE_TCADINFCOMMGR, TOKA_BASE_TCADINFCOM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCADINFCOM)

  // OKA_BASE_TCADINFCOM (its session table with prHugeFileForTpIntegracao, then packets of 4000
  // rows and a new session), dataset "tbOKA_BASE_TCADINFCOM", "dmYKCadastro"/"dmYKConsulta" by
  // prCad, tpIntegracao with prIntegracao.
  static TOKA_BASE_TCADINFCOMMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFileForTpIntegracao,
                                            bool prIntegracao);
  ~TOKA_BASE_TCADINFCOMMGR() override;

  bool Inicializa() override;

  // The importing company when above 0, else the workstation's company when above 0, else -1.
  int GetCodEmpImportacao() const;
  void SetCodEmpImportacao(int prValor) { FCodEmpImportacao = prValor; }
  bool GetImportarCadastro() const { return FImportarCadastro; }
  void SetImportarCadastro(bool prValor) { FImportarCadastro = prValor; }
  TTipoBuscaInfCom GetTipoBuscaInfCom() const { return FTipoBuscaInfCom; }
  void SetTipoBuscaInfCom(TTipoBuscaInfCom prValor) { FTipoBuscaInfCom = prValor; }
  bool GetVinculouInfComp() const { return FVinculouInfComp; }

  // One new order number from the application server; the first of a block (0 for none).
  int GetOrdemCadInfComplementares();
  int GetOrdemCadInfComplementares_Integracao(int prTotalRegistro);

  // Opens the registry; a condition (written by the program) keeps also the shared rows.
  void GetConsultaInformacoesComplementares(const TTextoSQL& prWhere = TTextoSQL());
  // Opens the rows of the company and the shared ones (only the shared ones for Null or 0), with
  // the program's condition on both groups when given. The digest and the origin are read too.
  void SetSQLInfComplementarExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere = TTextoSQL());
  static TOKA_BASE_TCADINFCOMMGR* SetDaoInformacaoComplementar(TComponent* prOwner, const Variant& prCodemp,
                                                              const TTextoSQL& prWhere = TTextoSQL());
  static TOKA_BASE_TCADINFCOMMGR* GetDAOCadInfComplementares(TComponent* prOwner,
                                                            TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                            const TTextoSQL& prWhere = TTextoSQL(),
                                                            const Variant& prCODEMP = Variant());

  // The text without accents, upper-cased, keeping only spaces, digits and the letters A to Z.
  static std::string GetDescricaoLista(const std::string& prDescricao);
  // Opens on prDao the registry row whose text (the first 255 characters, trimmed) is the given one,
  // compared upper-cased through the database's hash: the company's row first, then a shared one.
  static bool GetExisteInformacaoComplementar(TDAOFactory* prDao, const std::string& prDESCINFCOM, int prCodEmp);
  static bool GetExisteInformacaoComplementar_Ordem(TDAOFactory* prDao, TDAOFactory* prDaoSearchKey, int prCodEmp,
                                                    int prOrdem);

  // Completes the review grid's current row (the grid's dataset, or prDAO without a grid) after the
  // user picked an order number: code and text from prDAOInfComp when it holds the number, else from
  // the registry (the grid row's company before a shared row); bdALTORDEMINFCOM, when present, 0.
  static void SetDescricoesInfComp(TDAOFactory* prDAO, TDAOFactory* prDAOInfComp, bool prItens, TDBGrid* prGrid);

  // Hand edit: stages the current row (session 0) and has the server merge it; the removal takes the
  // staged row of the current order number out of the same session table, through the server.
  void InsereInformacaoCompTMP();
  void DeletaInformacaoCompTMP();

  // The data objects whose rows point to the registry (handed, not owned).
  void AddListaDaoDependentes(TDAOFactory* prDao);
  const std::vector<TDAOFactory*>& GetListaDaoDependentes() const { return FListaDaoDependentes; }
  void VincularInfCompLancamento();
  virtual void AtualizarDadosServidor(bool prLancamentoManual);

  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // Merges the session with SP_INSERT_OR_UPDATE_TCADINFCOM; false (with the database's text) when
  // the procedure fails, and nothing of it stays.
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // The request of the last linking (for the record).
  const std::string& GetUltimaRequisicao() const { return FUltimaRequisicao; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TDAOFactory* FDAOCadInfComplementaresOrdemExistentmes = nullptr;
  bool FVinculouInfComp = false;
  TTipoBuscaInfCom FTipoBuscaInfCom = tbCodInfCom;
  int FCodEmpImportacao = -1;
  bool FImportarCadastro = true;
  std::vector<TDAOFactory*> FListaDaoDependentes;
  std::string FUltimaRequisicao;
};

// MD5 of a text taken as ASCII (each character outside ASCII counts as "?"), 32 lower-case
// hexadecimal digits.
std::string DigestoMD5InfComplementar(const std::string& prTexto);

class TImportacaoInfComplementar {
public:
  explicit TImportacaoInfComplementar(TOKA_BASE_TCADINFCOMMGR* prDaoCadInfCom);
  ~TImportacaoInfComplementar();

  void SetOKA_BASE_TCADINFCOM(TOKA_BASE_TCADINFCOMMGR* prMgr) { FOKA_BASE_TCADINFCOM = prMgr; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetCodTipoLay(int v) { FCodTipoLay = v; }
  void SetCodInfComLay(const std::string& v) { FCodInfComLay = v; }
  void SetDescInfComLay(const std::string& v) { FDescInfComLay = v; }
  // Company and origin -1, code and text "#"; the order counter keeps its value.
  void InicializaVariaveis();
  // Whether the text is registered already (the searches of SetRegistro): the row is current.
  bool GetExisteInfComplementar(const std::string& prDescMD5);
  // Writes the text unless it is registered with the same text or, with prTiraRepetido, already
  // written by this import.
  void SetRegistro(bool prTiraRepetido);
  int GetOrdemInfCom() const { return FOrdemInfCom; }

private:
  int FOrdemInfCom = 0;
  int FCodEmpLay = -1, FCodTipoLay = -1;
  std::string FCodInfComLay = "#", FDescInfComLay = "#";
  TOKA_BASE_TCADINFCOMMGR* FOKA_BASE_TCADINFCOM = nullptr;
  std::set<std::string> FMD5Ant;
};

class TVinculoLancamentoInfCompServidor : public TVinculoRegistroServidor {
public:
  TVinculoLancamentoInfCompServidor(int prSessaoInfComp, bool prImportarCadastro, TTipoBuscaInfCom prTipoBusca,
                                    int prCodEmp);

  // Registers one data object and collects its rows to link (raises when it lacks the link column).
  void AddDaoAtualizaDados(TDAOFactory* prDao);

protected:
  void MembrosRequisicao(std::vector<TMembroJSON>& prAntes, std::vector<TMembroJSON>& prDepois) override;
  std::string Envia(TConexaoBanco& prConexao, const std::string& prRequisicao) override;
  std::string MensagemRespostaInvalida() const override;
  void AntesDosRegistros(TDAOFactory* prDao) override;
  void AplicaRegistro(TDAOFactory* prDao, const TLeitor& prLe) override;

private:
  int FSessao = 0;
  bool FImportarCadastro = false;
  TTipoBuscaInfCom FTipoBusca = tbCodInfCom;
  int FCodEmp = 0;
};

}  // namespace escrita
