#pragma once
// TImportacaoNFSePadraoDBMgr: the NFS-e layout dispatcher, the importer the import facade creates
// for NFS-e files. It reads no file itself: with an ISS integration code it creates the layout
// manager of that code for all the files; with code 0 it has the provider layout of each file
// recognised, runs one layout manager per group of files of one layout (the later managers
// borrowing the data-access objects of the first) and opens one review at the end. It keeps the run
// log of capture-service and client-file runs, under the data folder, when its marker file exists.
//
// Layout managers are created by class name (the table of CriaDaoImportacao); a code whose class
// is not registered has no manager. The managers are owned by the dispatcher.

#include <string>
#include <utility>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TRadioGroup_Padrao_KVT;
class TCheckBox;

class TImportacaoNFSePadraoDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSePadraoDBMgr, TImportacaoNFSeMGR)

public:
  explicit TImportacaoNFSePadraoDBMgr(TComponent* prOwner) : TImportacaoNFSeMGR(prOwner) {}
  ~TImportacaoNFSePadraoDBMgr() override;
  static TImportacaoNFSePadraoDBMgr* CreateMgr(TComponent* prOwner) { return CriaDAO<TImportacaoNFSePadraoDBMgr>(prOwner); }

  bool Inicializa() override;
  // The run: the layout manager of the code, or one per layout recognised (see the source).
  void Execute() override;
  // The layout manager's review in capture-service runs (and for files of origin toapContaAzul);
  // otherwise the base's.
  void ChamaProcessoTreeView() override;
  std::vector<TDAOFactory*> PreencheListaDao() override;
  void Finaliza() override;
  bool ExisteRegistroParaImportar() override;
  TUtilImportacao_Padrao_Treeview* GetUtilImportacao() override;

  // The ISS integration code of a provider layout (0: none; 21 with FCodIBGELayout set for the
  // company's own municipal layouts).
  int RetornaCodigoISSRamso(int prTipoISS);
  // The description of an ISS integration code (empty when unknown).
  std::string GetDescricaoISS(int prIss);
  // The class of the layout manager of an ISS code, and of the own municipal layout of an IBGE code
  // (empty: none).
  static std::string ClasseLayout(int prCodigo);
  static std::string ClasseLayoutProprio(int prIBGE);
  // The ISS codes a company's city can be linked to, in order, each with its layout's name (21: the
  // city's own layout, by its IBGE code).
  static std::vector<std::pair<int, std::string>> LeiautesISS();
  // Creates the manager of the current code (FTipoISS) into FDaoImportacaoISSPadrao (nullptr when
  // the code has none).
  void CriaDaoImportacao();
  void CriaDAOISSImportacaoPadraoProprio();
  TImportacaoNFSeMGR* GetDaoImportacaoISSPadrao() const { return FDaoImportacaoISSPadrao; }

  // The run log (capture-service and client-file runs, only with the marker file): a line now, and
  // the lines kept appended to the log file.
  void AddLogPulvo(const std::string& prMsg);
  void GravaLogPulvo();
  // The marker and the log files, under the data folder.
  static std::string ArquivoMarcadorLog();
  std::string ArquivoLog() const;

  // ---- settings -------------------------------------------------------------------------
  void SetAOwner(TComponent* prOwner) { FAOwner = prOwner; }
  void SetAceitaVariosArq(bool prValor) { FAceitaVariosArq = prValor; }
  void SetBuscarNumDocJoinville(TRadioGroup_Padrao_KVT* prValor) { FBuscarNumDocJoinville = prValor; }
  void SetCADPARTEXTNFSESP(bool prValor) { FCADPARTEXTNFSESP = prValor; }
  void SetDataVazia(TCheckBox* prValor) { FDataVazia = prValor; }
  void SetDTEmissao(TRadioGroup_Padrao_KVT* prValor) { FDTEmissao = prValor; }
  void SetDTExecucao(TRadioGroup_Padrao_KVT* prValor) { FDTExecucao = prValor; }
  void SetDt_Emissao_RPS(TRadioGroup_Padrao_KVT* prValor) { FDt_Emissao_RPS = prValor; }
  void SetIndicadorISSFlorianopolis(TComboBox* prValor) { FIndicadorISSFlorianopolis = prValor; }
  void SetNumNFTSDoc(TRadioGroup_Padrao_KVT* prValor) { FNumNFTSDoc = prValor; }
  void SetTpLanSP(TComboBox* prValor) { FTpLanSP = prValor; }
  void SetCodIBGELayout(int prValor) { FCodIBGELayout = prValor; }
  int GetCodIBGELayout() const { return FCodIBGELayout; }
  void SetImportacaoTRansferencia(bool prValor) { FImportacaoTRansferencia = prValor; }
  void SetLoteManutencaoDirect(int prValor) { FLoteManutencaoDirect = prValor; }
  void SetEmpresaManutencaoDirect(int prValor) { FEmpresaManutencaoDirect = prValor; }
  TRadioGroup_Padrao_KVT* GetDTEmissao() const { return FDTEmissao; }
  TRadioGroup_Padrao_KVT* GetDTExecucao() const { return FDTExecucao; }
  TRadioGroup_Padrao_KVT* GetNumNFTSDoc() const { return FNumNFTSDoc; }
  TRadioGroup_Padrao_KVT* GetBuscarNumDocJoinville() const { return FBuscarNumDocJoinville; }
  TComboBox* GetTpLanSP() const { return FTpLanSP; }
  TComboBox* GetIndicadorISSFlorianopolis() const { return FIndicadorISSFlorianopolis; }
  TCheckBox* GetDataVazia() const { return FDataVazia; }
  bool GetCADPARTEXTNFSESP() const { return FCADPARTEXTNFSESP; }
  TRadioGroup_Padrao_KVT* GetDt_Emissao_RPS() const { return FDt_Emissao_RPS; }
  // The run log's lines not yet written.
  const std::vector<std::string>& GetLogPendente() const { return FLogPulvo; }

private:
  // What every layout manager receives, and what each run of one receives.
  void ConfiguraComum(TImportacaoNFSeMGR& prMgr);
  void ConfiguraExecucao(TImportacaoNFSeMGR& prMgr);
  // No manager for a file of a recognition pass: told by a dialog, or listed in runs without one.
  void SemManagerArquivo(const std::string& prArquivo, bool prUnico, int prLayout);
  void ExecutaReconhecimento();
  void LiberaManager();

  TImportacaoNFSeMGR* FDaoImportacaoISSPadrao = nullptr;  // owned
  TRadioGroup_Padrao_KVT* FDTEmissao = nullptr;
  TRadioGroup_Padrao_KVT* FDTExecucao = nullptr;
  TComponent* FAOwner = nullptr;
  TSQLMGR* FDaoTipoISS = nullptr;  // owned
  TComboBox* FTpLanSP = nullptr;
  TRadioGroup_Padrao_KVT* FNumNFTSDoc = nullptr;
  TRadioGroup_Padrao_KVT* FBuscarNumDocJoinville = nullptr;
  TCheckBox* FDataVazia = nullptr;
  int FCodIBGELayout = 0;
  std::vector<std::string> FLogPulvo;
  bool FCADPARTEXTNFSESP = false;
  TComboBox* FIndicadorISSFlorianopolis = nullptr;
  bool FAceitaVariosArq = false;
  TRadioGroup_Padrao_KVT* FDt_Emissao_RPS = nullptr;
  int FLoteManutencaoDirect = 0;
  int FEmpresaManutencaoDirect = 0;
  bool FImportacaoTRansferencia = false;
  std::string FArquivoReconhecimento;  // the file of the recognition loop being routed
  bool FReconhecimento = false;
  std::vector<TImportacaoNFSeMGR*> FInstancias;  // client-file passes keep them
};

// For the host: the file kind and the extra frame the company's own municipal layout needs.
TTipoArquivo GetTipoArquivoISSPadraoProprio(TComponent* prOwner, int prCodEmp, int prReferencia);
TComponent* GetFrameISSPadraoProprio(TComponent* prOwner, int prCodEmp, int prReferencia);

}  // namespace escrita
