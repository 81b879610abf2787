#pragma once
// TImportacaoCadProdutos: the framework's product-import object. An importer resets it, gives one
// product's data value by value and calls SetRegistro, which creates or updates the company's link
// to the product (TCADPRO_VINC) in the product registry it was handed, and the unit of the product
// in the unit registry when the registry has none of that abbreviation. The product is the registry
// code given (a service line's product); without one, the company's product of the same code in the
// file (BDCODSAIDA), else a new code. Only the values given are written. The registries hold the
// rows until the importer flushes them; this object owns none of the managers it is handed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCodigosNovosProduto;
class TConexaoBanco;
class TInconsistencias_KVT;

// The key (TGENEROPRO.BDCODGEN) of an item's genre, the two digits of the 0200's COD_GEN (the NCM's
// chapter, "00" for services): a genre the table lacks is registered, under a key of the genres'
// sequence; one another run registered meanwhile is found, once that run has ended.
int ChaveGeneroItem(TConexaoBanco& prConexao, const std::string& prGenero);

class TImportacaoCadProdutos : public TComponent {
  KVT_CLASS(TImportacaoCadProdutos, TComponent)

public:
  explicit TImportacaoCadProdutos(TComponent* prOwner);
  ~TImportacaoCadProdutos() override;

  // The product registry (links of the company's products), the participant registry and the unit
  // registry, each handed by the importer.
  void SetDAOProduto(TDAOFactory* v) { FDAOProduto = v; }
  TDAOFactory* GetDAOProduto() const { return FDAOProduto; }
  void SetDAOTerceiro(TDAOFactory* v) { FDAOTerceiro = v; }
  TDAOFactory* GetDAOTerceiro() const { return FDAOTerceiro; }
  void SetDAOUnidadeMedida(TDAOFactory* v) { FDAOUnidadeMedida = v; }
  TDAOFactory* GetDAOUnidadeMedida() const { return FDAOUnidadeMedida; }
  void SetInconsistencias(TInconsistencias_KVT* v) { FInconsistencias = v; }
  // Told, when a product is registered, of each of its texts longer than its column (description,
  // code, bar code...): the text is stored cut to the column's characters, and the line says which
  // product, which text and both sizes. A product already registered is not told again.
  std::function<void(const std::string&)> FAvisaCorte;

  // With v the database is asked once a run instead of once a product: the company's products by
  // their code in the file in one query (the first time one of that company is looked for), and
  // the highest stored product code the first time a new code is drawn. A run of one company's
  // file that knows its rows are its own (the products other hands store during it are not seen).
  void SetCodigosUmaVez(bool v) { FCodigosUmaVez = v; }

  void InicializaVariaveis();
  // Writes the product link; answers the product code (0 without a registry or a company). With
  // prProdutoUmAUm the registry holds only the rows looked up, so a product of the code in the file
  // is also searched in the database.
  int SetRegistro(bool prProdutoUmAUm);
  // The product code the last SetRegistro wrote, and the code in the file it kept.
  int GetCodProdResolvido() const { return FCodProdResolvido; }
  const std::string& GetCodProdArq() const { return FCodProdLay; }
  const std::string& GetDescProdLay() const { return FDescProdLay; }
  const std::string& GetCodigoEANLay() const { return FCodigoEANLay; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetRefProdLay(int v) { FRefProdLay = v; }
  // The product's code in the file (the company's exit code).
  void SetCodProdLay(const std::string& v) { FCodProdLay = v; }
  // The registry's product code, when the importer found the product.
  void SetCodProdCadLay(int v) { FCodProdCadLay = v; }
  void SetSituacaoLay(int v) { FSituacaoLay = v; }
  void SetCODMUNATVMLay(const std::string& v) { FCODMUNATVMLay = v; }
  void SetCodSerLay(int v) { FCodSerLay = v; }
  void SetDescProdLay(const std::string& v) { FDescProdLay = v; }
  void SetApelidoLay(const std::string& v) { FApelidoLay = v; }
  void SetApeUnimedLay(const std::string& v) { FApeUnimedLay = v; }
  void SetNCMProdLay(int v) { FNCMProdLay = v; }
  void SetCodTipoLay(int v) { FCodTipoLay = v; }
  // The item type the file gives the product ("00" to "10", "99"), kept in the link as the code of
  // the registry's item types (BDCODTIPOSER).
  void SetTipoItemLay(const std::string& v) { FTipoItemLay = v; }
  void SetCodigoEANLay(const std::string& v) { FCodigoEANLay = v; }
  void SetCodExLay(const std::string& v) { FCodExLay = v; }
  void SetOrigemProduto(int v) { FOrigemProduto = v; }
  void SetTipoLancamentoProduto(int v) { FTipoLancamentoProduto = v; }
  void SetICMSSimplesNacionalLay(bool v) { FICMSSimplesNacionalLay = v; }
  void SetCodTerLay(int v) { FCodTerLay = v; }
  void SetAltCodTerLay(int v) { FAltCodTerLay = v; }
  void SetCNPJTerLay(const std::string& v) { FCNPJTerLay = v; }
  void SetIETerLay(const std::string& v) { FIETerLay = v; }
  void SetNUMDOCLay(const std::string& v) { FNUMDOCLay = v; }
  // Official situation codes ("000", "50"...), kept in the link as the codes of their tables.
  void SetCSTICMSLay(const std::string& v) { FCSTICMSLay = v; }
  void SetCSTPISEntLay(const std::string& v) { FCSTPISEntLay = v; }
  void SetCSTCOFEntLay(const std::string& v) { FCSTCOFEntLay = v; }
  void SetCSTPISSaiLay(const std::string& v) { FCSTPISSaiLay = v; }
  void SetCSTCOFSaiLay(const std::string& v) { FCSTCOFSaiLay = v; }
  void SetCODEXPCSTIPIEntLay(int v) { FCODEXPCSTIPIEntLay = v; }
  void SetCODEXPCSTIPISaiLay(int v) { FCODEXPCSTIPISaiLay = v; }
  void SetAliqICMSLay(Currency v) { FAliqICMSLay = v; }
  void SetAliqICMSSTLay(Currency v) { FAliqICMSSTLay = v; }
  void SetAliqIPILay(Currency v) { FAliqIPILay = v; }
  void SetAliqPISEntLay(Currency v) { FAliqPISEntLay = v; }
  void SetAliqCOFEntLay(Currency v) { FAliqCOFEntLay = v; }
  void SetAliqPISLay(Currency v) { FAliqPISLay = v; }
  void SetAliqCOFLay(Currency v) { FAliqCOFLay = v; }
  void SetALIQFCPLay(Currency v) { FALIQFCPLay = v; }
  void SetCodTabIncidLay(int v) { FCodTabIncidLay = v; }
  void SetOrdemMarcaLay(int v) { FOrdemMarcaLay = v; }
  void SetGrupoLay(int v) { FGrupoLay = v; }
  void SetCapVolLay(Currency v) { FCapVolLay = v; }
  void SetInativoLay(const std::string& v) { FInativoLay = v; }
  void SetCESTLay(const std::string& v) { FCESTLay = v; }
  // The item's genre as the file's 0200 gives it (COD_GEN: the NCM's chapter, "00" for services).
  void SetCodGenLay(const std::string& v) { FCodGenLay = v; }
  void SetCFOPLAY(int v) { FCFOPLay = v; }
  // The nature of the credit base (BDCODNATBCREC) and the situation code the file gives the item.
  void SetCODNATBCRECLay(int v) { FCodNatBCRecLay = v; }
  void SetCODCSTLay(const std::string& v) { FCodCSTLay = v; }
  const std::string& GetCODCSTLay() const { return FCodCSTLay; }

private:
  int NovoCodigo(bool prProdutoUmAUm);
  // With prNaLinha set when the registry was left on the product's row by a key search (the one
  // SetRegistro makes).
  int CodigoSaida(bool prProdutoUmAUm, bool& prNaLinha);
  void ConfereIndiceSaidas();
  void AnotaSaida(const std::string& prAntes, bool prTinha, const std::string& prAgora, int prProduto);
  int UnidadeDaSigla();
  int TipoServicoDoItem();
  int CodigoTabela(const char* prTabela, const char* prCodigo, const char* prOficial, std::string_view prCST,
                   const TColunaDAO& prColunaLink);

  TDAOFactory* FDAOProduto = nullptr;
  bool FCodigosUmaVez = false;
  // (SetCodigosUmaVez) the stored products of company FSaidasGravadasDe by their code in the file,
  // the first of each code met; the run's new codes.
  int FSaidasGravadasDe = 0;
  std::map<std::string, int, std::less<>> FSaidasGravadas;
  std::unique_ptr<TCodigosNovosProduto> FCodigosNovos;
  TDAOFactory* FDAOTerceiro = nullptr;
  TDAOFactory* FDAOUnidadeMedida = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  int FCodProdResolvido = 0;

  int FCodEmpLay = -1, FRefProdLay = -1, FCodProdCadLay = -1, FSituacaoLay = -1, FCodSerLay = -1, FNCMProdLay = -1,
      FCodTipoLay = -1, FOrigemProduto = -1, FTipoLancamentoProduto = -1, FCodTerLay = -1, FAltCodTerLay = -1,
      FCODEXPCSTIPIEntLay = -1, FCODEXPCSTIPISaiLay = -1, FCodTabIncidLay = -1, FOrdemMarcaLay = -1, FGrupoLay = -1,
      FCFOPLay = -1, FCodNatBCRecLay = -1;
  bool FICMSSimplesNacionalLay = false;
  std::string FCodProdLay = "#", FCODMUNATVMLay = "#", FDescProdLay = "#", FApelidoLay = "#", FApeUnimedLay = "#",
              FCodigoEANLay = "#", FCodExLay = "#", FCNPJTerLay = "#", FIETerLay = "#", FNUMDOCLay = "#",
              FCSTICMSLay = "#", FCSTPISEntLay = "#", FCSTCOFEntLay = "#", FCSTPISSaiLay = "#", FCSTCOFSaiLay = "#",
              FInativoLay = "#", FCESTLay = "#", FCodCSTLay = "#", FTipoItemLay = "#", FCodGenLay = "#";
  Currency FAliqICMSLay = Currency(-1), FAliqICMSSTLay = Currency(-1), FAliqIPILay = Currency(-1),
           FAliqPISEntLay = Currency(-1), FAliqCOFEntLay = Currency(-1), FAliqPISLay = Currency(-1),
           FAliqCOFLay = Currency(-1), FALIQFCPLay = Currency(-1), FCapVolLay = Currency(-1);
  // The codes of the official tables already looked up (the tables do not change during a run), by
  // table, official code and the link's code at the time; the service types by the item's type.
  struct TChaveCodigoTabela {
    std::string_view Tabela, Codigo, ColunaOficial;
    std::string Oficial;
    int Atual = 0;
  };
  // The same key to look up with, its official code a view of the caller's text.
  struct TBuscaCodigoTabela {
    std::string_view Tabela, Codigo, ColunaOficial, Oficial;
    int Atual = 0;
  };
  struct TOrdemCodigoTabela {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return Termos(a) < Termos(b);
    }
    template <class K>
    static std::tuple<std::string_view, std::string_view, std::string_view, std::string_view, int> Termos(const K& k) {
      return {k.Tabela, k.Codigo, k.ColunaOficial, k.Oficial, k.Atual};
    }
  };
  std::map<TChaveCodigoTabela, int, TOrdemCodigoTabela> FCodigosTabela;
  // The genres' keys looked up (or registered) in this run, by their two digits.
  std::map<std::string, int> FGeneros;
  std::map<std::string, int, std::less<>> FTiposServico;
  // The registry's products by company and code in the file (trimmed), as a walk of its rows in
  // their order finds them (cVariasSaidas: more than one row holds the code, the walk answers).
  // Kept while the registry is the one indexed, follows no other, stands in no edit and holds the
  // rows this object left it with; every answer is checked against its row before it is taken.
  static constexpr int cVariasSaidas = -1;
  std::map<std::pair<int, std::string>, int> FSaidas;
  // What a known product's row was left holding by the last SetRegistro that found it (the values
  // given, the unit found and each column's value), by company and product code: given the same
  // again while the row still holds every one of those values, nothing would be written.
  struct TEscritaConhecida;
  // The values given that SetRegistro reads (the unit's abbreviation as the unit it names).
  auto ValoresDados() const {
    return std::tie(FCodProdCadLay, FRefProdLay, FCodSerLay, FNCMProdLay, FCodTipoLay, FOrigemProduto,
                    FCODEXPCSTIPIEntLay, FCODEXPCSTIPISaiLay, FCodTabIncidLay, FOrdemMarcaLay, FGrupoLay,
                    FCodNatBCRecLay, FCodProdLay, FDescProdLay, FApelidoLay, FCODMUNATVMLay, FCSTICMSLay,
                    FCSTPISEntLay, FCSTCOFEntLay, FCSTPISSaiLay, FCSTCOFSaiLay, FInativoLay, FCodigoEANLay,
                    FCodExLay, FCESTLay, FTipoItemLay, FCodGenLay, FAliqICMSLay, FAliqICMSSTLay, FAliqIPILay, FAliqPISEntLay,
                    FAliqCOFEntLay, FAliqPISLay, FAliqCOFLay, FALIQFCPLay, FCapVolLay);
  }
  std::unique_ptr<std::map<std::pair<int, int>, TEscritaConhecida>> FConhecidas;
  const TDAOFactory* FConhecidasDe = nullptr;
  const TDAOFactory* FSaidasDe = nullptr;
  int FSaidasLinhas = -1;
  bool FSaidasValem = false;
};

}  // namespace escrita
