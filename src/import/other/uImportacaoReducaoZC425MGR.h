#pragma once
// TImportacaoReducaoZC425MGR: a comma-separated file of item totals of cash-register days (machine,
// serial, date, coupons, ICMS tax situation, rate, product, unit, quantity, value, PIS and COFINS:
// twenty-four fields a line) of one company, each tied to its registered machine and its stored
// reading and staged as an item total of that reading: under the reading's rate total for the taxed
// situation (000), by itself for the others (060, 040, 041...). The review
// "TfrImportacaoReducaoZC425TreeView" then opens with the rows; its confirmation stores them under
// the stored readings. A product the reading already holds under the same totaliser is reported and
// left out; a row whose machine or reading is unknown is staged marked inconsistent and never stored.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "import/other/uLeiturasArquivoRedZ.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TREDZC425MGR;
class TOKA_EMP_TREDZC425ALIQMGR;
class TEmpresasMGR;

class TImportacaoReducaoZC425MGR : public TImportacaoLinhasRedZMGR {
  KVT_CLASS(TImportacaoReducaoZC425MGR, TImportacaoLinhasRedZMGR)

public:
  explicit TImportacaoReducaoZC425MGR(TComponent* prOwner);
  ~TImportacaoReducaoZC425MGR() override;
  static TImportacaoReducaoZC425MGR* CreateMgr(TComponent* prOwner);

  void ChamaProcessoTreeView() override;
  void CarregaRegistrosDaosHugeFile() override;

  // The item totals (situations other than 000) and the item totals under rate totals.
  TOKA_EMP_TREDZC425MGR* GetDAOC425() const { return FC425DAO; }
  TOKA_EMP_TREDZC425ALIQMGR* GetDAOC425Aliq() const { return FC425AliqDAO; }

  // The totaliser order of an ICMS tax situation (punctuation aside, its second and third
  // characters): 00 taxed 1, 60 substitution 5, 40 exempt 6, 41 not taxed 7, any other 0.
  static int GetOrdemTot(const std::string& prCST);

  // One line of the file.
  struct TDadosArquivo {
    int NumECF = 0, CupomIni = 0, CupomFim = 0, NatRec = 0, Linha = 0;
    std::string SerieECF, CST, Produto, UniMed, CSTPIS, CSTCofins, Arquivo;
    TDateTime Data;
    Currency Aliq, Quantidade, Valor, VlrCofins, VlrPIS, BasePIS, AliqPIS, BasePISQtde, AliqPISQtde, BaseCofins,
        AliqCofins, BaseCofinsQtde, AliqCofinsQtde;
  };

protected:
  const char* RegistroLinhas() const override { return "C425"; }
  const char* RotuloExtracao() const override { return "Extraindo itens do movimento diário (C425), aguarde..."; }
  bool LeArquivo(const std::string& prArquivo) override;
  size_t QtdeLinhas() const override { return FDados.size(); }
  void GravaLinha(size_t prIndice) override { SetDAOReducaoZ(FDados[prIndice]); }
  void LimpaLinhas() override { std::vector<TDadosArquivo>().swap(FDados); }
  void AposLinhas() override;
  void AntesRevisao() override { CarregaRegistrosDaosHugeFile(); }

private:
  void CriaDAONodos() override;
  void LiberaDAOs();
  void SetDAOReducaoZ(const TDadosArquivo& r);
  int GetNumTotalizador(int prChave, Currency prAliq);
  bool ExisteRegC425NaBase(int prChave, int prOrdemTot, const TDadosArquivo& r);
  void SetDadosC425(const TDadosArquivo& r, int prChave, int prOrdemTot, int prNumTot);
  void SetDadosC425Aliq(const TDadosArquivo& r, int prChave, int prNumTot);
  void MarcaLinhaEscrita(TDAOFactory* prDAO, int prChave, int prOrdemTot);
  void CarregaVinculoProdutos();
  void OrdensAposGravadas();
  void EnviaSessao();

  TOKA_EMP_TREDZC425MGR* FC425DAO = nullptr;
  TOKA_EMP_TREDZC425ALIQMGR* FC425AliqDAO = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  struct TGravadoresC425;
  TGravadoresC425* FGravadores = nullptr;
  std::vector<TDadosArquivo> FDados;
  std::map<std::pair<int, std::string>, int> FNumTotalizador;
  std::map<int, std::string> FNomesTot;
  // The products of the file's codes, found once the rows are written: registry code and
  // description (0 and empty: unknown).
  std::map<std::string, std::pair<int, std::string>> FListaProdutos;
};

}  // namespace escrita
