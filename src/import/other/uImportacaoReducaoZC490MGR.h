#pragma once
// TImportacaoReducaoZC490MGR: a comma-separated file of analytic lines of cash-register days (machine,
// serial, date, coupons, ICMS tax situation, CFOP, rate, operation value, ICMS base, ICMS value,
// observation code: twelve fields a line) of one company, each tied to its registered machine and its
// stored reading, staged as analytic rows of that reading; the review "TfrImportacaoReducaoZC490TreeView"
// then opens with the rows. A line the stored reading already holds (tax situation, nature and rate)
// is reported and left out; a row whose machine or reading is unknown is staged marked inconsistent.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "import/other/uLeiturasArquivoRedZ.h"
#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TfrStatusProcesso;
class TOKA_EMP_TREDZMGR;
class TOKA_BASE_TCADMAQMRCMGR;
class TImportacaoRedZ490;

class TImportacaoReducaoZC490MGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoReducaoZC490MGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoReducaoZC490MGR(TComponent* prOwner);
  ~TImportacaoReducaoZC490MGR() override;
  static TImportacaoReducaoZC490MGR* CreateMgr(TComponent* prOwner);

  void Execute() override;
  void ChamaProcessoTreeView() override;

  void SetArquivos(const std::vector<std::string>& prArquivos) { FArquivo.FFileList = prArquivos; }
  void SetProgressBar(TfrStatusProcesso* p) { FStatus = p; }

  // The session's readings (one per machine and date) and their analytic rows.
  TOKA_EMP_TREDZMGR* GetDAORedZ() const { return FReducaoZDAO; }
  int GetLinhasLidas() const { return FLidas; }
  int GetLinhasGravadas() const { return FGravadas; }
  bool GetCancelado() const { return FCancelado; }
  bool GetRecusado() const { return FRecusado; }

  // One line of the file.
  struct TDadosArquivo {
    int NumECF = 0, CupomIni = 0, CupomFim = 0, CodObs = 0;
    std::string SerieECF, CST, NatOpe, Arquivo;
    TDateTime Data;
    Currency Aliq, VlrOpe, Base, VlrICMS;
    int Linha = 0;
  };

private:
  void CriaDAONodos() override;
  void LiberaDAOs();
  bool LeArquivo(const std::string& prArquivo, std::vector<TDadosArquivo>& prDados);
  void SetDAORedZC490(const TDadosArquivo& r);
  void SetDadosLancamentoRedZ(int prOrdemMaq, int prChave, TDateTime prData);
  bool ExisteRegC490NaBase(int prChave, const TDadosArquivo& r);
  int GetOrdemTotalizador(int prChave);

  TfrStatusProcesso* FStatus = nullptr;
  TOKA_EMP_TREDZMGR* FReducaoZDAO = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FMaquinaMRCDAO = nullptr;
  TImportacaoRedZ490* FGravador = nullptr;
  std::vector<TComponent*> FObjetosRun;
  bool FCancelado = false, FRecusado = false;
  int FLidas = 0, FGravadas = 0;
  TLeiturasGravadasRedZ FLeiturasGravadas;
  std::map<std::pair<int, double>, bool> FRedZSessao;
  std::map<int, int> FQtdeRegBase;
};

}  // namespace escrita
