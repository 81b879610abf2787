#include "platform/kvt/dao/ImportacaoInsumos.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ImportacaoInsumos_ {

bool TextoDadoInsumo(const std::string& prTexto) { return prTexto != "#" && !Trim(prTexto).empty(); }

// A quantity of the file (decimal comma); blank or not a number is 0.
double QuantidadeInsumo(const std::string& prTexto) {
  return TextoDadoInsumo(prTexto) ? StrToFloatDef(Trim(prTexto), 0.0, ',') : 0.0;
}

// The registry code of the company's product of a file code: the staged link first (a product of
// the same file), else the stored one; 0 when the company has none.
int ProdutoDoCodigo(TDAOFactory* prProdutos, TConexaoBanco& prBanco, int prEmpresa, const std::string& prCodigo) {
  const std::string c = Trim(prCodigo);
  if (prProdutos && prProdutos->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(prEmpresa), Variant(c)}))
    if (const int p = StrToIntDef(Trim(TDAOFactory::CampoTexto(prProdutos, "BDCODPROD")), 0); p > 0) return p;
  TTextoSQL w("SELECT FIRST 1 BDCODPROD FROM TCADPRO_VINC WHERE BDCODEMP = ");
  w << prEmpresa << " AND BDCODSAIDA = ";
  w.Literal(c);
  w << " ORDER BY BDCODPROD";
  const Variant v = prBanco.ValorSQL(w.Texto());
  return v.IsNull() ? 0 : StrToIntDef(Trim(v.AsStringDef()), 0);
}

// Puts the manager on the row of the product and the item of file code prCodItem (the row the
// company has, else a new one with its key); false, with the register's message, when the company
// has no product of that code.
struct TLinhaComposicao {
  const char* FRegistro;     // "0210", "0221"
  const char* FNomeItem;     // "insumo", "item"
  const char* FTabela;
  const char* FColunaItem;   // BDCODINSUMO (integer) or BDCODITEM (text)
  bool FCodigosTexto;        // product and item codes kept as text
};
void CarregaEmpresaInsumo(TDAOFactory& prDAO, const std::string& prTabela, int prEmpresa, int& prCarregada);
bool PosicionaComposicao(const TLinhaComposicao& prLinha, TDAOFactory& D, TDAOFactory* prProdutos,
                         TInconsistencias_KVT* prInconsistencias, int prEmp, int prCodProd, const std::string& prCodSaida,
                         const std::string& prCodItem, int& prCarregada) {
  const int wItem = ProdutoDoCodigo(prProdutos, D.Conexao(), prEmp, prCodItem);
  if (wItem <= 0) {
    if (prInconsistencias)
      prInconsistencias->Add_Atencao("Registro " + std::string(prLinha.FRegistro) + " do produto \"" + Trim(prCodSaida) +
                                     "\": " + prLinha.FNomeItem + " \"" + Trim(prCodItem) +
                                     "\" não encontrado no cadastro de produtos, registro não será importado.");
    return false;
  }
  CarregaEmpresaInsumo(D, prLinha.FTabela, prEmp, prCarregada);
  const Variant wProd = prLinha.FCodigosTexto ? Variant(IntToStr(prCodProd)) : Variant(prCodProd);
  const Variant wCodItem = prLinha.FCodigosTexto ? Variant(IntToStr(wItem)) : Variant(wItem);
  if (D.SearchKey("BDCODEMP;BDCODPROD;" + std::string(prLinha.FColunaItem), {Variant(prEmp), wProd, wCodItem})) {
    D.Edit();
    return true;
  }
  D.Append();
  D.FN("BDCODEMP").SetAsInteger(prEmp);
  if (prLinha.FCodigosTexto) {
    D.FN("BDCODPROD").SetAsString(IntToStr(prCodProd));
    D.FN(prLinha.FColunaItem).SetAsString(IntToStr(wItem));
  } else {
    D.FN("BDCODPROD").SetAsInteger(prCodProd);
    D.FN(prLinha.FColunaItem).SetAsInteger(wItem);
  }
  return true;
}

// The company's stored rows loaded in the manager once, so that a row it has is updated.
void CarregaEmpresaInsumo(TDAOFactory& prDAO, const std::string& prTabela, int prEmpresa, int& prCarregada) {
  if (prCarregada == prEmpresa) return;
  prCarregada = prEmpresa;
  if (!prDAO.IsEmpty()) return;  // rows of this run already: the company's were loaded with them
  TTextoSQL w("select * from ");
  w.Identificador(prTabela) << " where BDCODEMP = " << prEmpresa;
  prDAO.CommandText(w.Texto());
}

}  // namespace ImportacaoInsumos_

// ---- inputs (0210) ----------------------------------------------------------------------------------

void TIMPORTACAO_INSUMOS::InicializaVariaveis() { FAtual = TLinha{}; }

void TIMPORTACAO_INSUMOS::SetRegistro() {
  if (FAtual.FCodEmp <= 0 || FAtual.FCodProd <= 0 || !ImportacaoInsumos_::TextoDadoInsumo(FAtual.FCodSaidaInsumo)) return;
  FLinhas.push_back(FAtual);
}

void TIMPORTACAO_INSUMOS::Conclui() {
  if (!FDAOInsumo) return;
  TDAOFactory& D = *FDAOInsumo;
  int wCarregada = 0;
  for (const TLinha& l : FLinhas) {
    static const ImportacaoInsumos_::TLinhaComposicao cInsumo{"0210", "insumo", "TCADPRO_INSUMOS", "BDCODINSUMO", false};
    if (!ImportacaoInsumos_::PosicionaComposicao(cInsumo, D, FDAOProduto, FInconsistencias, l.FCodEmp, l.FCodProd,
                                                 l.FCodSaida, l.FCodSaidaInsumo, wCarregada))
      continue;
    D.FN("BDQTDCONSUMO").SetAsFloat(ImportacaoInsumos_::QuantidadeInsumo(l.FQtdConsumo));
    if (l.FPerda >= 0) D.FN("BDPERDA").SetAsFloat(l.FPerda);
    if (l.FOrdem > 0) D.FN("BDORDEM").SetAsInteger(l.FOrdem);
    if (l.FReferencia > 0) D.FN("BDREFERENCIA").SetAsInteger(l.FReferencia);
    if (l.FDataIniVal.Value > 0) D.FN("BDDATAINIVAL").SetAsDateTime(l.FDataIniVal);
    D.Post();
  }
  FLinhas.clear();
}

// ---- correlated items (0221) ------------------------------------------------------------------------

void TImportacao_Correlacao::InicializaVariaveis() { FAtual = TLinha{}; }

void TImportacao_Correlacao::SetRegistro() {
  if (FAtual.FCodEmp <= 0 || FAtual.FCodProd <= 0 || !ImportacaoInsumos_::TextoDadoInsumo(FAtual.FCodSaidaItem)) return;
  FLinhas.push_back(FAtual);
}

void TImportacao_Correlacao::Conclui() {
  if (!FDAOCorrelacao) return;
  TDAOFactory& D = *FDAOCorrelacao;
  int wCarregada = 0;
  for (const TLinha& l : FLinhas) {
    static const ImportacaoInsumos_::TLinhaComposicao cItem{"0221", "item", "TCADPRO_CORRELACAOITENS", "BDCODITEM", true};
    if (!ImportacaoInsumos_::PosicionaComposicao(cItem, D, FDAOProduto, FInconsistencias, l.FCodEmp, l.FCodProd,
                                                 l.FCodSaida, l.FCodSaidaItem, wCarregada))
      continue;
    D.FN("BDQTDPROD").SetAsFloat(ImportacaoInsumos_::QuantidadeInsumo(l.FQtdProd));
    D.Post();
  }
  FLinhas.clear();
}

}  // namespace escrita
