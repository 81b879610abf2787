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
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TREDZMGR;
class TImportacaoRedZ490;

class TImportacaoReducaoZC490MGR : public TImportacaoLinhasRedZMGR {
  KVT_CLASS(TImportacaoReducaoZC490MGR, TImportacaoLinhasRedZMGR)

public:
  explicit TImportacaoReducaoZC490MGR(TComponent* prOwner);
  ~TImportacaoReducaoZC490MGR() override;
  static TImportacaoReducaoZC490MGR* CreateMgr(TComponent* prOwner);

  void ChamaProcessoTreeView() override;

  // The session's readings (one per machine and date) and their analytic rows.
  TOKA_EMP_TREDZMGR* GetDAORedZ() const { return FReducaoZDAO; }

  // One line of the file.
  struct TDadosArquivo {
    int NumECF = 0, CupomIni = 0, CupomFim = 0, CodObs = 0;
    std::string SerieECF, CST, NatOpe, Arquivo;
    TDateTime Data;
    Currency Aliq, VlrOpe, Base, VlrICMS;
    int Linha = 0;
  };

protected:
  const char* RegistroLinhas() const override { return "C490"; }
  const char* RotuloExtracao() const override {
    return "Extraindo registro analítico do movimento diário (C490), aguarde...";
  }
  bool LeArquivo(const std::string& prArquivo) override;
  size_t QtdeLinhas() const override { return FDados.size(); }
  void GravaLinha(size_t prIndice) override { SetDAORedZC490(FDados[prIndice]); }
  void LimpaLinhas() override { std::vector<TDadosArquivo>().swap(FDados); }

private:
  void CriaDAONodos() override;
  void LiberaDAOs();
  void SetDAORedZC490(const TDadosArquivo& r);
  bool ExisteRegC490NaBase(int prChave, const TDadosArquivo& r);
  int GetOrdemTotalizador(int prChave);

  TImportacaoRedZ490* FGravador = nullptr;
  std::vector<TDadosArquivo> FDados;
  std::map<int, int> FQtdeRegBase;
};

}  // namespace escrita
