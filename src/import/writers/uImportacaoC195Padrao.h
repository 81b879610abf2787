#pragma once
// Writer of the observations of an imported entry (register C195, or C595 for utility documents;
// OKA_EMP_TC195ENT / OKA_EMP_TC195SAI), one class for both sides and both registers (those of the
// observation manager handed to it). Three jobs: the C195/C595 lines of a SPED file (SetRegistro);
// the observation the exchange plans give an entry, with one adjustment per product line written
// through the C197 writer and consolidated (LancaNovoRegistro), and the merge of repeated C595
// observations (AgruparC595); the observations of the Simples Nacional credit (LancaRegistroUF)
// and of the ICMS anticipation of Rio Grande do Sul (LancaRegistroAntecipacao).
//
// Ownership: every manager and writer handed by the Set... calls is borrowed (never freed here);
// the company query is the writer's own.

#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TEmpresasMGR;
class TImportacaoAntecipacaoPR;
class TImportacaoC197Padrao;
class TImportacaoItemLancamentoEntSai;
class TImportacaoMovProPadrao;
class TObjListaDAOConsulta;
class TObservacaoMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_EMP_TC195PADRAOMGR;
class TOKA_EMP_TMOVENTANTIMPMGR;
class TParametroFiltroTroca;
class TParametrosC195;

class TImportacaoC195Padrao : public TObject {
public:
  explicit TImportacaoC195Padrao(TComponent* prOwner = nullptr);
  ~TImportacaoC195Padrao() override;
  TImportacaoC195Padrao(const TImportacaoC195Padrao&) = delete;
  TImportacaoC195Padrao& operator=(const TImportacaoC195Padrao&) = delete;

  void SetDaoC195(TOKA_EMP_TC195PADRAOMGR* p) { FDaoC195 = p; }
  TOKA_EMP_TC195PADRAOMGR* GetDaoC195() const { return FDaoC195; }
  void SetObservacaoDAO(TObservacaoMGR* p) { FObservacaoDAO = p; }
  void SetImportacaoItemEntrada(TDAOFactory* p) { FImportacaoItemEntrada = p; }
  void SetImportacaoItemSaida(TDAOFactory* p) { FImportacaoItemSaida = p; }
  void SetDaoItem(TDAOFactory* p) { FDaoItem = p; }
  void SetDaoLancPadrao(TDAOFactory* p) { FDaoLancPadrao = p; }
  void SetDAONatOperacao(TDAOFactory* p) { FDAONatOperacao = p; }
  void SetDaoMovPro(TDAOFactory* p) { FDaoMovPro = p; }
  void SetImportacaoMovPro(TImportacaoMovProPadrao* p) { FImportacaoMovPro = p; }
  void SetImportacaoC197(TImportacaoC197Padrao* p) { FImportacaoC197 = p; }
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* p) { FDAOAcoesTroca = p; }
  void SetObjListaDAOConsulta(TObjListaDAOConsulta* p) { FObjListaDAOConsulta = p; }
  // An entry handled without product lines (the plans' filter then reads its item and header).
  void SetParametrosC195(const TParametrosC195* p) { FParametrosC195 = p; }
  void SetImpItemLancEntrada(TImportacaoItemLancamentoEntSai* p) { FImpItemLancEntrada = p; }
  void SetImportacaoAntecipacaoPR(TImportacaoAntecipacaoPR* p) { FDaoAntecipacaoPR = p; }
  void SetImportacaoAntecipacaoImp(TOKA_EMP_TMOVENTANTIMPMGR* p) { FDaoAntecipacaoImp = p; }
  void SetChaveSped(const std::string& p) { FChaveSped = p; }

  void InicializaVariaveis();
  void SetCODEMP_Lay(int v) { FCodEmpLay = v; }
  void SetCHAVE_Lay(int v) { FChaveLay = v; }
  void SetORDEMOBS_Lay(int v) { FOrdemObsLay = v; }
  // Accepted, takes part in no write.
  void SetCODOBS_Lay(int v) { FCodObsLay = v; }
  void SetCODEXP_Lay(const std::string& v) { FCodExpLay = v; }
  void SetDESCCOMPL_Lay(const std::string& v) { FDescComplLay = v; }
  void SetTIPOOPERACAO_Lay(const std::string& v) { FTipoOperacaoLay = v; }

  // A C195/C595 line of a file, always appended (origin 103 from the SPED file importer, 100 from
  // another importer); dropped when the São Paulo plan was applied and the company does not keep
  // the file's adjustments.
  void SetRegistro(bool prTrocaGlobal, bool prEditckCadastros);
  // The exchange plans' observation (origin 144) of the entry of the item-line manager with one
  // adjustment per product line; the entry's other observations (but 142, 147, 167) give way.
  void LancaNovoRegistro(bool prLimparLista, bool prSetaFirstLancamento, bool prNaoVerificaDuplicidade,
                         bool prSomenteVinculaProd);
  // Repeated C595 observations of the entry (same code) become one, and their adjustments of one
  // code and rate one summed adjustment.
  void AgruparC595();
  // The Simples Nacional credit of the entry's lines: one observation of origin 100 with one
  // adjustment carrying the summed credit under the state's code.
  void LancaRegistroUF(const std::string& prUF);
  // The ICMS anticipation of an entry of Rio Grande do Sul: one observation of origin 160 with one
  // adjustment per line.
  void LancaRegistroAntecipacao(const std::string& prUF);
  // Every observation of that entry and origin, with its adjustments.
  void RemoveRegistrosDuplicados(int prCodEmp, int prChave, int prTipo);

  void AplicaAcoes();
  bool ExisteTroca();
  bool isEntrada() const;
  TDAOFactory* GetDaoLancamento() const;
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);
  void SetCodigoObservacao(TDAOFactory* prDAO, const std::string& prCodExp, bool prEditckCadastros);

private:
  bool ModoC595() const;
  void PreencheParametroSemProduto(TParametroFiltroTroca& prParametro);
  // Runs prFazer on each product line of the entry (the product-line manager positioned on it).
  void ParaCadaLinha(int prCodEmp, int prChave, const std::function<void()>& prFazer);
  // The header of the product lines (the participant and dates of generated adjustments).
  TDAOFactory* CabecalhoMovPro() const;
  // Positions the observation manager on the entry's observation of that origin (and order, when
  // not -1); false when there is none.
  bool PosicionaObservacao(int prCodEmp, int prChave, int prTipo, int prOrdem = -1);
  // The next free observation order of the entry.
  int ProximaOrdem(int prCodEmp, int prChave);
  // Deletes the observations of the entry whose origin prExclui answers true, with their adjustments.
  void ExcluiObservacoes(int prCodEmp, int prChave, const std::function<bool(int)>& prExclui);
  // Appends an observation of the entry (code, origin, order); cancelled without a code above 0.
  // Answers whether it was posted.
  bool GravaObservacaoGerada(int prCodEmp, int prChave, int prOrdem, int prCodObs, int prTipo, bool prAplicaPlanos);
  // The C197 writer on the observation manager's children, reset.
  void PreparaC197();
  // The line's product data handed to the C197 writer (prCompleto: also the file's code texts).
  void ProdutoNoC197(bool prCompleto);
  void ParticipanteNoC197();
  void VinculaProdutos();
  // The entry's anticipation observation (appended when missing); answers its order.
  int ObservacaoAntecipacao(int prCodEmp, int prChave);
  // The C197 writer reset and given a line's anticipation adjustment but its ICMS.
  void AjusteAntecipacao(int prCodEmp, int prChave, int prOrdem, int prContador, Currency prAliq, Currency prBase);
  void LancaAntecipacaoImp(int prCodEmp, int prChave);
  void LancaAntecipacaoPR(int prCodEmp, int prChave);

  TOKA_EMP_TC195PADRAOMGR* FDaoC195 = nullptr;
  TObservacaoMGR* FObservacaoDAO = nullptr;
  TDAOFactory* FImportacaoItemEntrada = nullptr;
  TDAOFactory* FImportacaoItemSaida = nullptr;
  TDAOFactory* FDaoItem = nullptr;
  TDAOFactory* FDaoLancPadrao = nullptr;
  TDAOFactory* FDAONatOperacao = nullptr;
  TDAOFactory* FDaoMovPro = nullptr;
  TImportacaoMovProPadrao* FImportacaoMovPro = nullptr;
  TImportacaoC197Padrao* FImportacaoC197 = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;
  const TParametrosC195* FParametrosC195 = nullptr;
  TImportacaoItemLancamentoEntSai* FImpItemLancEntrada = nullptr;
  TImportacaoAntecipacaoPR* FDaoAntecipacaoPR = nullptr;
  TOKA_EMP_TMOVENTANTIMPMGR* FDaoAntecipacaoImp = nullptr;
  std::string FChaveSped;
  std::unique_ptr<TEmpresasMGR> FDAOEmpresaSQL;

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemObsLay = -1, FCodObsLay = -1;
  std::string FCodExpLay, FDescComplLay, FTipoOperacaoLay;
};

}  // namespace escrita
