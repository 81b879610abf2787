#pragma once
// TImportacaoMRCMGR: the summary files of cash registers (MRC: one daily reading a line, fixed
// columns) of one company staged as readings (Redução Z) with their header totals, up to nine rows by
// ICMS rate, lines by nature of operation with their Simples Nacional rows, and the machines of the
// company; the review "TfrImportacaoMRCTreeView" then opens with the machines and readings. Each
// line is a whole reading: the readings go to their session tables in packets between two lines.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "import/other/uLeiturasArquivoRedZ.h"
#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComboBox;
class TfrStatusProcesso;
class TOKA_EMP_TREDZMGR;
class TOKA_BASE_TCADMAQMRCMGR;
class TEmpresasMGR;

class TImportacaoMRCMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoMRCMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoMRCMGR(TComponent* prOwner);
  ~TImportacaoMRCMGR() override;
  static TImportacaoMRCMGR* CreateMgr(TComponent* prOwner);

  void Execute() override;
  void ChamaProcessoTreeView() override;
  void SetListaSessaoDAO() override;
  void CheckWrite() override;
  void SetDadosFinais() override;

  void SetArquivos(const std::vector<std::string>& prArquivos) { FArquivo.FFileList = prArquivos; }
  // Filters: the species and series of the lines (empty: all), the payment condition (item index 0:
  // all; k: the lines of condition k).
  void SetEspecie(const std::string& v) { FEspecie = v; }
  void SetSerie(const std::string& v) { FSerie = v; }
  void SetEditCondPagto(TComboBox* p) { FEditCondPagto = p; }
  // Natures of taxed, exempt and non-incident sales and of sales under tax substitution (0: the
  // line's CFOP), and of sales under ISS (0: 5933000).
  void SetCodNat(int v) { FCodNatEdit = v; }
  void SetCodNatST(int v) { FCodNatSTEdit = v; }
  void SetCodNatISS(int v) { FCodNatISSEdit = v; }
  void SetProgressBar(TfrStatusProcesso* p) { FStatus = p; }
  // Readings sent to their session every prLeituras lines (0: the manager's packet).
  void SetPacote(int prLeituras) { FPacote = prLeituras; }

  int GetLeiturasLidas() const { return FTotRedZ; }
  bool GetCancelado() const { return FCancelado; }
  bool GetRecusado() const { return FRecusado; }

private:
  struct TGravadoresMRC;
  void CriaDAONodos() override;
  void LiberaDAOs();
  void SetDados(const std::string& prLinha);
  void SetDadosMaquinaMRC(const std::string& prLinha);
  void SetDadosRedZ(const std::string& prLinha);
  void SetDadosVarAliq(const std::string& prLinha, int prChave);
  void SetDadosVarCFOP(int prChave);
  void SetAjusteGTInicial();

  TComboBox* FEditCondPagto = nullptr;
  TfrStatusProcesso* FStatus = nullptr;
  std::string FEspecie, FSerie;
  int FCodNatEdit = 0, FCodNatSTEdit = 0, FCodNatISSEdit = 0, FPacote = 0;

  TOKA_EMP_TREDZMGR* FReducaoZDAO = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FMaquinaMRCDAO = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  std::unique_ptr<TGravadoresMRC> FGravadores;
  std::vector<TComponent*> FObjetosRun;

  bool FSimples = false, FCancelado = false, FRecusado = false;
  int FOrdemMaq = 0, FAltOrdemMaq = 0, FCondPgto = 0, FTotRedZ = 0, FNaPacote = 0;
  int FCodNat = 0, FCodNatST = 0, FCodNatISS = 0, FCodNatVarCFOP = 0, FOrdemVarCFOP = 0, FOrdemICMS = 0;
  Currency FRedBCICMS, FBaseICMS, FAliqICMS, FVlrICMS, FIsentasICMS, FOutrasICMS, FVlrContab;
  TMaquinasLeiturasRedZ FMaquinas;
  // The first reading of each machine of the run (session order): date and initial grand total.
  std::map<int, std::pair<TDateTime, Currency>> FPrimeiras;
};

}  // namespace escrita
