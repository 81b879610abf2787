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
    const int wInsumo = ImportacaoInsumos_::ProdutoDoCodigo(FDAOProduto, D.Conexao(), l.FCodEmp, l.FCodSaidaInsumo);
    if (wInsumo <= 0) {
      if (FInconsistencias)
        FInconsistencias->Add_Atencao("Registro 0210 do produto \"" + Trim(l.FCodSaida) + "\": insumo \"" +
                                      Trim(l.FCodSaidaInsumo) +
                                      "\" não encontrado no cadastro de produtos, registro não será importado.");
      continue;
    }
    ImportacaoInsumos_::CarregaEmpresaInsumo(D, "TCADPRO_INSUMOS", l.FCodEmp, wCarregada);
    if (D.SearchKey("BDCODEMP;BDCODPROD;BDCODINSUMO", {Variant(l.FCodEmp), Variant(l.FCodProd), Variant(wInsumo)})) {
      D.Edit();
    } else {
      D.Append();
      D.FN("BDCODEMP").SetAsInteger(l.FCodEmp);
      D.FN("BDCODPROD").SetAsInteger(l.FCodProd);
      D.FN("BDCODINSUMO").SetAsInteger(wInsumo);
    }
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
    const int wItem = ImportacaoInsumos_::ProdutoDoCodigo(FDAOProduto, D.Conexao(), l.FCodEmp, l.FCodSaidaItem);
    if (wItem <= 0) {
      if (FInconsistencias)
        FInconsistencias->Add_Atencao("Registro 0221 do produto \"" + Trim(l.FCodSaida) + "\": item \"" +
                                      Trim(l.FCodSaidaItem) +
                                      "\" não encontrado no cadastro de produtos, registro não será importado.");
      continue;
    }
    ImportacaoInsumos_::CarregaEmpresaInsumo(D, "TCADPRO_CORRELACAOITENS", l.FCodEmp, wCarregada);
    const std::string wProd = IntToStr(l.FCodProd), wCodItem = IntToStr(wItem);
    if (D.SearchKey("BDCODEMP;BDCODPROD;BDCODITEM", {Variant(l.FCodEmp), Variant(wProd), Variant(wCodItem)})) {
      D.Edit();
    } else {
      D.Append();
      D.FN("BDCODEMP").SetAsInteger(l.FCodEmp);
      D.FN("BDCODPROD").SetAsString(wProd);
      D.FN("BDCODITEM").SetAsString(wCodItem);
    }
    D.FN("BDQTDPROD").SetAsFloat(ImportacaoInsumos_::QuantidadeInsumo(l.FQtdProd));
    D.Post();
  }
  FLinhas.clear();
}

}  // namespace escrita
