// The installment consultation: one statement over the installments of every entry kind, each row
// joined with its settlement rows and its entry header, grouped per installment (or per payment).

#include <string>
#include <utility>
#include <vector>

#include "entries/installments/uMovParDBMGR.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace movpar_consulta {

// One source of the union: the entry kind (0 incoming, 1 outgoing, 2 services, 3 other documents).
struct TFonteConsulta {
  int Tipo;
  const char* AliasParcela;
  const char* AliasCabecalho;
  const char* TabelaCabecalho;
  const char* TabelaParcela;
  const char* TabelaPgto;
};

const TFonteConsulta cFontes[4] = {
    {0, "entpar", "ent", "OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENTPARPGTO"},
    {1, "saipar", "sai", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAIPARPGTO"},
    {2, "serpar", "ser", "OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERPAR", "OKA_EMP_TMOVSERPARPGTO"},
    {3, "dmpar", "dm", "OKA_EMP_TMOVDEMAISDOC_F100", "OKA_EMP_TMOVF100PAR", "OKA_EMP_TMOVF100PARPGTO"},
};

std::vector<int> FontesDoTipo(const std::optional<int>& prTipo) {
  if (!prTipo) return {0, 1, 2, 3};
  switch (*prTipo) {
    case 0: return {0};
    case 1: return {1};
    case 2:
    case 3: return {2};
    case 4:
    case 5: return {2, *prTipo - 4, 3};
    case 6:
    case 7: return {3};
    case 8: return {0, 2, 3};
    case 9: return {1, 2, 3};
  }
  throw Exception("Tipo de lançamento da consulta de parcelas inválido: " + std::to_string(*prTipo) + ".");
}

const char* DescricaoDoTipo(const std::optional<int>& prTipo) {
  static const char* const cDescricoes[10] = {
      "Entradas",
      "Saidas",
      "Servicos emitidos",
      "Servicos recebidos",
      "Entradas, servicos emitidos e demais documentos aquisição",
      "Saidas, servicos recebidos e demais documentos receita",
      "Demais documentos operação com aquisição",
      "Demais documentos operação com receita",
      "Pagamento",
      "Recebimento",
  };
  return prTipo ? cDescricoes[*prTipo] : "";
}

// The kind filter over the united rows; empty for none.
std::string FiltroTipo(const TFiltroConsultaParcelamento& f) {
  if (!f.TipoLancamento) return {};
  const int t = *f.TipoLancamento;
  if (f.Devolucao) {
    if (t == 0 || t == 4) return "(bdTIPOLANCYK = 0)";
    if (t == 1 || t == 5) return "(bdTIPOLANCYK = 1)";
    return {};
  }
  switch (t) {
    case 0: return "(bdTIPOLANCYK = 0)";
    case 1: return "(bdTIPOLANCYK = 1)";
    case 2: return "((bdTIPOLANCYK = 2) and (bdTIPOSERVICO = 0))";
    case 3: return "((bdTIPOLANCYK = 2) and (bdTIPOSERVICO = 1))";
    case 4:
    case 8:
      return "((bdTIPOLANCYK = 2 and bdTIPOSERVICO = 1) or (bdTIPOLANCYK = 0) or (bdTIPOLANCYK = 3 and "
             "bdTIPOSERVICO = 1))";
    case 5:
    case 9:
      return "((bdTIPOLANCYK = 2 and bdTIPOSERVICO = 0) or (bdTIPOLANCYK = 1) or (bdTIPOLANCYK = 3 and "
             "bdTIPOSERVICO <> 1))";
    case 6: return "((bdTIPOLANCYK = 3) and (bdTIPOSERVICO = 1))";
    case 7: return "((bdTIPOLANCYK = 3) and (bdTIPOSERVICO <> 1))";
  }
  return {};
}

std::string ListaInteiros(const std::vector<int>& prLista) {
  TTextoSQL w;
  for (size_t i = 0; i < prLista.size(); ++i) {
    if (i) w << ", ";
    w << prLista[i];
  }
  return w.Texto();
}

std::string Literal(const std::string& prTexto) { return TTextoSQL().Literal(prTexto).Texto(); }
std::string DataSQL(TDateTime prData) { return TTextoSQL().Data(prData).Texto(); }
std::string ValorSQL(Currency prValor) { return (TTextoSQL() << prValor).Texto(); }

void Junta(std::string& prFiltro, const std::string& prCondicao) {
  if (prCondicao.empty()) return;
  if (!prFiltro.empty()) prFiltro += " and ";
  prFiltro += prCondicao;
}

// Date of the header the issue range applies to.
std::string ColunaDataBase(const TFonteConsulta& s) {
  switch (s.Tipo) {
    case 0: return "ent.bdDATAENTRADAENT";
    case 1: return "sai.bddatasaida";
    case 2: return TVerificaoDataServico::GetSQLCampoDataServico("ser");
  }
  return "dm.bddt_oper";
}

std::string ColunaNumDoc(const TFonteConsulta& s) {
  return std::string(s.AliasCabecalho) + (s.Tipo == 3 ? ".BDNUMDOC" : ".BDNUMDOCINI");
}

// Movement code of the row (0 incoming, 1 outgoing, 2 and 3 services issued and received, 4 and 5
// other documents of acquisition and of revenue).
std::string ExpressaoMovimento(const TFonteConsulta& s) {
  switch (s.Tipo) {
    case 0: return "0";
    case 1: return "1";
    case 2: return "IIF(ser.BDTIPLAN = 1, 3, 2)";
  }
  return "IIF(dm.BDIND_OPER = 1, 4, 5)";
}

// Conditions of the header sub-select: those of the entry (company, key, document, participant,
// issue date, currency), then the CFOP condition and the return prefixes over the items.
std::string FiltroCabecalho(const TFonteConsulta& s, const TFiltroConsultaParcelamento& f) {
  const std::string h = std::string(s.AliasCabecalho) + ".";
  std::string w;
  if (f.CodEmp && *f.CodEmp != 0) Junta(w, "(" + h + "BDCODEMP = " + std::to_string(*f.CodEmp) + ")");
  if (!f.ChavesMulti.empty())
    Junta(w, "(" + h + "BDCHAVE in (" + ListaInteiros(f.ChavesMulti) + "))");
  else if (f.Chave > 0)
    Junta(w, "(" + h + "BDCHAVE = " + std::to_string(f.Chave) + ")");
  if (!Trim(f.NumDocIni).empty()) Junta(w, "(" + ColunaNumDoc(s) + " = " + Literal(Trim(f.NumDocIni)) + ")");
  if (f.CodTer > 0) Junta(w, "(" + h + "BDCODTER = " + std::to_string(f.CodTer) + ")");
  if (!f.DataEmissaoIni.IsEmpty()) Junta(w, "(" + ColunaDataBase(s) + " >= " + DataSQL(f.DataEmissaoIni) + ")");
  if (!f.DataEmissaoFin.IsEmpty()) Junta(w, "(" + ColunaDataBase(s) + " <= " + DataSQL(f.DataEmissaoFin) + ")");
  if (f.Moeda > 0) Junta(w, "(" + h + "BDCODMOEDAS = " + std::to_string(f.Moeda) + ")");

  // Items are tested with EXISTS, so an entry of many items still yields each installment once.
  std::string wItens;
  if (s.Tipo <= 2 && !f.WhereCFOP.Vazio()) wItens = "(" + f.WhereCFOP.Texto() + ")";
  if (s.Tipo <= 1 && f.ModRel == 2) {
    const char* wPrefixos =
        s.Tipo == 0 ? "1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1212, 1213, 1214, 1410, 1411, 1553, "
                      "1660, 1661, 1662, 2201, 2202, 2203, 2204, 2205, 2206, 2207, 2208, 2209, 2212, 2213, 2214, "
                      "2410, 2411, 2553, 2660, 2661, 2662"
                    : "5201, 5202, 5208, 5209, 5210, 5213, 5214, 5215, 5410, 6201, 6202, 6208, 6209, 6210, 6213, "
                      "6214, 6215, 6410";
    Junta(wItens, std::string("(I.BDPREFIXONAT ") + (f.Devolucao ? "IN (" : "NOT IN (") + wPrefixos + "))");
  }
  if (!wItens.empty())
    Junta(w, "EXISTS (SELECT 1 FROM " + std::string(s.TabelaCabecalho) + "ITENS I WHERE I.BDCODEMP = " + h +
                 "BDCODEMP AND I.BDCHAVE = " + h + "BDCHAVE AND " + wItens + ")");
  return w;
}

std::string SelectFonte(const TFonteConsulta& s, const TFiltroConsultaParcelamento& f) {
  const std::string p = std::string(s.AliasParcela) + ".";
  const std::string h = std::string(s.AliasCabecalho) + ".";
  const std::string g = std::string(s.AliasParcela) + "pgto.";
  const bool wIndOper = f.Consulta || (f.TipoLancamento && *f.TipoLancamento >= 6);
  const std::string wPgtosDaParcela = std::string(" FROM ") + s.TabelaPgto +
                                      " X WHERE X.BDCODEMP = " + p + "BDCODEMP AND X.BDCHAVE = " + p +
                                      "BDCHAVE AND X.BDORDEMPAR = " + p + "BDORDEMPAR)";
  std::string w = "SELECT " + p + "BDCODEMP, ";
  for (const char* c : {"bdvalorretpis", "bdvalorretcofins", "bdvalorretcsll", "bdvalorretirrf", "bdvalorretissqn",
                        "bdvalorretinss", "BDCHAVE", "BDORDEMPAR", "BDCODIGOPLA", "BDPARCELAPAR", "BDCHEQUEPAR",
                        "BDDUPLICATAPAR", "BDVALORPAR", "BDDATAVENCTOPAR", "BDOUTROSPAR", "BDRECIBOPAR",
                        "BDPROMISSPAR"})
    w += p + c + ", ";
  switch (s.Tipo) {
    case 0:
      w += "ent.BDDATAEMISSAO, ent.BDDATAENTRADAENT AS BDDATABASEVENCTO, CAST(ent.BDNUMDOCINI AS VARCHAR(60)) AS "
           "BDNUMDOCINI, CAST('0' AS VARCHAR(60)) AS BDNUMDOCFIM, ent.BDESPECIE, ent.BDSERIE, ";
      break;
    case 1:
      w += "sai.BDDATAEMISSAO, sai.bddatasaida AS BDDATABASEVENCTO, CAST(sai.BDNUMDOCINI AS VARCHAR(60)) AS "
           "BDNUMDOCINI, CAST(sai.BDNUMDOCFIM AS VARCHAR(60)) AS BDNUMDOCFIM, sai.BDESPECIE, sai.BDSERIE, ";
      break;
    case 2: {
      const std::string d = TVerificaoDataServico::GetSQLCampoDataServico("ser");
      w += d + " AS BDDATAEMISSAO, " + d +
           " AS BDDATABASEVENCTO, CAST(ser.BDNUMDOCINI AS VARCHAR(60)) AS BDNUMDOCINI, CAST(ser.BDNUMDOCFIM AS "
           "VARCHAR(60)) AS BDNUMDOCFIM, ser.BDESPECIE, ser.BDSERIE, ";
      break;
    }
    default:
      w += "dm.bddt_oper AS BDDATAEMISSAO, dm.bddt_oper AS BDDATABASEVENCTO, CAST(COALESCE(dm.BDNUMDOC, '0') AS "
           "VARCHAR(60)) AS BDNUMDOCINI, CAST(COALESCE(dm.BDNUMDOC, '0') AS VARCHAR(60)) AS BDNUMDOCFIM, CAST(NULL "
           "AS VARCHAR(10)) AS BDESPECIE, CAST(NULL AS VARCHAR(5)) AS BDSERIE, ";
  }
  w += h + "BDCODTER, " + h + "BDCODMOEDAS, " + h + (s.Tipo == 3 ? "BDVL_OPER" : "bdvalornota") + " AS BDVLRCONTAB, ";
  w += g + "BDVALORPGTOPAR, " + g + "BDDATAPGTOPAR, ";
  w += (s.Tipo == 3 ? std::string("dm.BDCODTIPODOC") : std::string("CAST(NULL AS INTEGER)")) + " AS BDCODTIPODOC, ";
  if (wIndOper)
    w += (s.Tipo == 3 ? std::string("dm.BDIND_OPER") : std::string("CAST(NULL AS INTEGER)")) + " AS BDIND_OPER, ";
  w += f.Consulta ? g + "BDCODPGTOPAR, " : "COALESCE(" + g + "BDCODPGTOPAR, " + p + "BDORDEMPAR) AS BDCODPGTOPAR, ";
  w += (s.Tipo == 2   ? std::string("ser.BDTIPLAN")
        : s.Tipo == 3 ? std::string("dm.BDIND_OPER")
                      : std::string("CAST(NULL AS INTEGER)")) +
       " AS BDTIPOSERVICO, ";
  w += g + "bdNUMEROCHEQUE, " + std::to_string(s.Tipo) + " AS bdTIPOLANCYK, ";
  w += "(SELECT COALESCE(SUM(X.BDVALORPGTOPAR), 0)" + wPgtosDaParcela + " AS BDVLRTOTALPGTO, ";
  w += "COALESCE((SELECT MIN(X.BDCODPGTOPAR)" + wPgtosDaParcela + ", " + p + "BDORDEMPAR) AS BDPRIMEIROCODPGTOPAR, ";
  w += "COALESCE((SELECT MAX(X.BDCODPGTOPAR)" + wPgtosDaParcela + ", " + p + "BDORDEMPAR) AS BDULTIMOCODPGTOPAR, ";
  w += g + "BDCODTIPOBAIXA, " + g + "BDORDEMAGRUP, " + ExpressaoMovimento(s) + " AS BDMOVIMENTO";

  std::string wCab = std::string("(SELECT ") + s.AliasCabecalho + ".* FROM " + s.TabelaCabecalho + " " +
                     s.AliasCabecalho;
  const std::string wFiltroCab = FiltroCabecalho(s, f);
  if (!wFiltroCab.empty()) wCab += " WHERE " + wFiltroCab;
  wCab += ") " + std::string(s.AliasCabecalho);

  // The header joins inside: the conditions of the entry filter the installments of every kind.
  const std::string wJuncaoCab = p + "BDCODEMP = " + h + "BDCODEMP AND " + p + "BDCHAVE = " + h + "BDCHAVE";
  w += " FROM " + std::string(s.TabelaParcela) + " " + s.AliasParcela + " JOIN " + wCab + " ON (" + wJuncaoCab + ")";
  w += " LEFT JOIN " + std::string(s.TabelaPgto) + " " + s.AliasParcela + "pgto ON (" + g + "BDCODEMP = " + p +
       "BDCODEMP AND " + g + "BDCHAVE = " + p + "BDCHAVE AND " + g + "BDORDEMPAR = " + p + "BDORDEMPAR)";
  if (f.FiltroChave == tfcF11)
    w += " JOIN TMP_CHAVE_BAIXA_SELEC SEL ON (SEL.BDCODEMP = " + p + "BDCODEMP AND SEL.BDCHAVE = " + p +
         "BDCHAVE AND SEL.BDMOV = " + ExpressaoMovimento(s) + ")";
  return w;
}

// Conditions over the united rows (alias par).
std::string FiltroExterno(const TFiltroConsultaParcelamento& f) {
  std::string w;
  if (f.CodEmp && *f.CodEmp != 0) Junta(w, "(par.bdcodemp = " + std::to_string(*f.CodEmp) + ")");
  Junta(w, FiltroTipo(f));
  if (!f.ChavesMulti.empty())
    Junta(w, "(par.bdchave in (" + ListaInteiros(f.ChavesMulti) + "))");
  else if (f.Chave > 0)
    Junta(w, "(par.bdchave = " + std::to_string(f.Chave) + ")");
  if (!Trim(f.NumDocIni).empty()) Junta(w, "(par.bdnumdocini = " + Literal(Trim(f.NumDocIni)) + ")");
  if (f.CodTer > 0) Junta(w, "(par.BDCODTER = " + std::to_string(f.CodTer) + ")");
  const auto wData = [&](const char* prColuna, const char* prOp, TDateTime prData) {
    if (!prData.IsEmpty()) Junta(w, std::string("(par.") + prColuna + " " + prOp + " " + DataSQL(prData) + ")");
  };
  wData("BDDATABASEVENCTO", ">=", f.DataEmissaoIni);
  wData("BDDATABASEVENCTO", "<=", f.DataEmissaoFin);
  wData("BDDATAVENCTOPAR", ">=", f.DataVencIni);
  wData("BDDATAVENCTOPAR", "<=", f.DataVencFin);
  wData("BDDATAPGTOPAR", ">=", f.DataPagIni);
  wData("BDDATAPGTOPAR", "<=", f.DataPagFin);
  if (f.VlrIgual > Currency()) Junta(w, "(par.BDVALORPAR = " + ValorSQL(f.VlrIgual) + ")");
  if (f.VlrMaior > Currency()) Junta(w, "(par.BDVALORPAR > " + ValorSQL(f.VlrMaior) + ")");
  if (f.VlrMenor > Currency()) Junta(w, "(par.BDVALORPAR < " + ValorSQL(f.VlrMenor) + ")");
  if (f.FiltroParcelas && *f.FiltroParcelas == 0) Junta(w, "(par.BDDATAVENCTOPAR < " + DataSQL(Date()) + ")");
  if (f.FiltroParcelas && *f.FiltroParcelas == 3) Junta(w, "(par.BDDATAVENCTOPAR >= " + DataSQL(Date()) + ")");
  if (f.Moeda > 0) Junta(w, "(par.BDCODMOEDAS = " + std::to_string(f.Moeda) + ")");
  if (!f.ParcelasMulti.empty()) Junta(w, "(par.bdordempar in (" + ListaInteiros(f.ParcelasMulti) + "))");
  if (f.First && f.FiltroParcelas) {
    switch (*f.FiltroParcelas) {
      case 0:
      case 2:
      case 3: Junta(w, "((par.BDVLRTOTALPGTO) < par.bdVALORPAR or (par.BDVLRTOTALPGTO) is null)"); break;
      case 1: Junta(w, "((par.BDVLRTOTALPGTO) >= par.bdVALORPAR)"); break;
      case 4:
        Junta(w, "((par.BDVLRTOTALPGTO) >= par.bdVALORPAR and par.BDDATAPGTOPAR > par.BDDATAVENCTOPAR)");
        break;
      case 5: Junta(w, "((par.BDVLRTOTALPGTO) > 0)"); break;
    }
  }
  return w.empty() ? w : " where " + w;
}

std::string Having(const TFiltroConsultaParcelamento& f) {
  if (f.First || !f.FiltroParcelas) return {};
  switch (*f.FiltroParcelas) {
    case 0:
    case 2:
    case 3: return " having sum(par.BDVALORPGTOPAR) < par.bdVALORPAR or sum(par.BDVALORPGTOPAR) is null ";
    case 1: return " having sum(par.BDVALORPGTOPAR) >= par.bdVALORPAR ";
    case 4: return " having sum(par.BDVALORPGTOPAR) >= par.bdVALORPAR and max(par.BDDATAPGTOPAR) > par.BDDATAVENCTOPAR";
    case 5: return " having sum(par.BDVALORPGTOPAR) > 0 ";
  }
  return {};
}

const char* const cColunasParcela[] = {"BDCODEMP",    "BDCHAVE",        "BDORDEMPAR",      "BDCODIGOPLA",
                                       "BDPARCELAPAR", "BDCHEQUEPAR",   "BDDUPLICATAPAR",  "BDVALORPAR",
                                       "BDDATAVENCTOPAR", "BDOUTROSPAR", "BDRECIBOPAR",    "BDPROMISSPAR"};
const char* const cColunasCabecalho[] = {"BDDATAEMISSAO", "BDDATABASEVENCTO", "BDNUMDOCINI", "BDNUMDOCFIM",
                                         "BDESPECIE",     "BDSERIE",          "BDCODMOEDAS"};
const char* const cRetencoes[] = {"bdvalorretpis",  "bdvalorretcofins", "bdvalorretcsll",
                                  "bdvalorretirrf", "bdvalorretissqn",  "bdvalorretinss"};

}  // namespace movpar_consulta

bool TMovParMGR::EhTelaConsultaParcelamento(const TComponent* prSender) {
  if (!prSender) return false;
  for (const char* c : {"TfrConsultaParcelamento", "TfrConsultaImportacaoExtratoBancario",
                        "TfrConsultaImportacaoLancCCTxt", "TfrConsultaImportacaoLancCCTxtHuge"})
    if (SameText(prSender->ClassName(), c)) return true;
  return false;
}

std::string TMovParMGR::GetConsultaParcelamentoGroup(const TFiltroConsultaParcelamento& f) {
  using namespace movpar_consulta;
  if (f.TipoLancamento && (*f.TipoLancamento < 0 || *f.TipoLancamento > 9))
    throw Exception("Tipo de lançamento da consulta de parcelas inválido: " + std::to_string(*f.TipoLancamento) +
                    ".");
  for (const auto& c : f.Campos)
    if (!IdentificadorSQLValido(c))
      throw Exception("Campo inválido na consulta de parcelas: " + c + ".");

  std::string wUniao;
  for (int t : FontesDoTipo(f.TipoLancamento)) {
    if (!wUniao.empty()) wUniao += " UNION ALL ";
    wUniao += SelectFonte(cFontes[t], f);
  }
  const std::string wFiltro = FiltroExterno(f);
  const std::string wDescricao = Literal(DescricaoDoTipo(f.TipoLancamento));
  const bool wIndOper = f.TipoLancamento && *f.TipoLancamento >= 6;

  // Existence test.
  if (f.First && f.Campos.empty())
    return "SELECT FIRST 1 BDCODEMP  from ( SELECT FIRST 1 BDCODEMP  from (" + wUniao + ") par" + wFiltro + ")";

  // A list of columns: the distinct values of the installments that pass.
  if (!f.Campos.empty()) {
    if (f.Campos.size() == 1 && SameText(f.Campos[0], "bdDESCTIPOLANC"))
      return "select first 1  " + wDescricao + " as BDDESCTIPOLANC  from (" + wUniao + ") par" + wFiltro;
    std::string wCampos;
    for (const auto& c : f.Campos) wCampos += (wCampos.empty() ? "par." : ", par.") + c;
    const std::string wHaving = Having(f);
    if (wHaving.empty())
      return "select distinct " + wCampos + ", " + wDescricao + " as BDDESCTIPOLANC  from (" + wUniao + ") par" +
             wFiltro;
    // The payment situation belongs to the whole installment: the installments that pass are grouped
    // first, then the columns of their rows are read.
    const std::string wGrupo =
        "par.BDCODEMP, par.BDCHAVE, par.BDORDEMPAR, par.bdTIPOLANCYK, par.bdVALORPAR, par.BDDATAVENCTOPAR";
    const std::string wPassam =
        "select " + wGrupo + " from (" + wUniao + ") par" + wFiltro + " group by " + wGrupo + wHaving;
    const std::string w = "select distinct " + wCampos + ", " + wDescricao + " as BDDESCTIPOLANC from (select par.* from (" +
                          wUniao + ") par" + wFiltro + ") par join (" + wPassam +
                          ") G on (G.BDCODEMP = par.BDCODEMP and G.BDCHAVE = par.BDCHAVE and G.BDORDEMPAR = "
                          "par.BDORDEMPAR and G.bdTIPOLANCYK = par.bdTIPOLANCYK)";
    return w;
  }

  // Full consultation: grouped per installment (per payment with ModRel 1) in BASE.
  std::string wSel, wGrupo;
  const auto wAdd = [](std::string& prLista, const std::string& prItem) {
    prLista += (prLista.empty() ? "" : ", ") + prItem;
  };
  for (const char* c : cColunasParcela) wAdd(wSel, std::string("par.") + c), wAdd(wGrupo, std::string("par.") + c);
  for (const char* c : cColunasCabecalho) wAdd(wSel, std::string("par.") + c), wAdd(wGrupo, std::string("par.") + c);
  for (const char* c : {"BDCODTER", "bdTIPOLANCYK", "BDVLRCONTAB", "BDPRIMEIROCODPGTOPAR", "BDULTIMOCODPGTOPAR",
                        "BDVLRTOTALPGTO", "BDMOVIMENTO", "BDTIPOSERVICO"})
    wAdd(wSel, std::string("par.") + c), wAdd(wGrupo, std::string("par.") + c);
  for (const char* c : cRetencoes) wAdd(wSel, std::string("par.") + c), wAdd(wGrupo, std::string("par.") + c);
  wAdd(wSel, "SUM(par.BDVALORPGTOPAR) as BDVALORPGTOPAR");
  wAdd(wSel, "MAX(par.BDDATAPGTOPAR) as BDDATAPGTOPAR");
  if (wIndOper)
    for (const char* c : {"par.BDIND_OPER", "par.BDCODTIPODOC"}) wAdd(wSel, c), wAdd(wGrupo, c);
  if (f.ModRel == 1) {
    wAdd(wSel, "par.BDCODPGTOPAR");
    wAdd(wGrupo, "par.BDCODPGTOPAR");
    // Only the last payment row of an installment (or the row of an unpaid one) shows what is pending.
    wAdd(wSel,
         "IIF(COALESCE(par.BDCODPGTOPAR, par.BDULTIMOCODPGTOPAR) = par.BDULTIMOCODPGTOPAR, (par.BDVALORPAR - "
         "par.BDVLRTOTALPGTO), 0) as BDVLRPENDENTE");
  } else {
    wAdd(wSel, "(par.BDVALORPAR - par.BDVLRTOTALPGTO) as BDVLRPENDENTE");
  }
  if (f.ModRel == 2) {
    for (const auto& [wTipo, wNome] : {std::pair{4, "BDVLRJUROS"}, std::pair{3, "BDVLRMULTA"},
                                       std::pair{5, "BDVLROUTRAS"}, std::pair{2, "BDVLRDESCONTO"},
                                       std::pair{1, "BDVLRORIGINAL"}})
      wAdd(wSel, "SUM(IIF(par.BDCODTIPOBAIXA = " + std::to_string(wTipo) + ", par.BDVALORPGTOPAR, 0)) as " + wNome);
  }
  wAdd(wSel, wDescricao + " as BDDESCTIPOLANC");
  wAdd(wSel, "MAX(par.BDORDEMAGRUP) BDORDEMAGRUP");
  const std::string wBase =
      "select " + wSel + " from (" + wUniao + ") par" + wFiltro + " group by " + wGrupo + Having(f);

  std::string w = "SELECT IIF(BASE.BDDATAVENCTOPAR < CURRENT_DATE AND (BASE.BDDATAPGTOPAR IS NULL OR "
                  "COALESCE(BASE.BDVALORPGTOPAR, 0) < BASE.BDVALORPAR), 0, 1) AS BDBAIXADO, CAST(NULL AS INTEGER) "
                  "AS BDCHECK";
  for (const char* c : {"BDCODEMP", "BDCHAVE", "BDORDEMPAR", "BDCODIGOPLA", "BDCHEQUEPAR", "BDDUPLICATAPAR",
                        "BDOUTROSPAR", "BDRECIBOPAR", "BDPROMISSPAR", "BDDATAEMISSAO", "BDDATABASEVENCTO",
                        "BDNUMDOCINI", "BDNUMDOCFIM", "BDESPECIE", "BDSERIE", "BDCODMOEDAS", "BDCODTER",
                        "bdTIPOLANCYK", "BDVLRCONTAB", "BDVALORPGTOPAR"})
    w += std::string(", BASE.") + c;
  for (const char* c : cRetencoes) w += std::string(", BASE.") + c;
  w += ", BASE.BDDATAPGTOPAR, BASE.BDDATAVENCTOPAR AS BDDATAVENCTOPAR_ORDENACAO";
  if (f.ModRel == 1) {
    const std::string wPrimeira = "(BASE.BDCODPGTOPAR IS NULL OR BASE.BDCODPGTOPAR = BASE.BDPRIMEIROCODPGTOPAR)";
    w += ", BASE.BDCODPGTOPAR, IIF(" + wPrimeira + ", BASE.BDPARCELAPAR, -1) AS BDPARCELAPAR, IIF(" + wPrimeira +
         ", BASE.BDVALORPAR, 0) AS BDVALORPAR, IIF(" + wPrimeira +
         ", BASE.BDDATAVENCTOPAR, DATE '1900-01-01') AS BDDATAVENCTOPAR";
  } else {
    w += ", BASE.BDPARCELAPAR, BASE.BDVALORPAR, BASE.BDDATAVENCTOPAR";
  }
  w += ", BASE.BDVLRPENDENTE, BASE.BDDESCTIPOLANC, ter.bdcgcter, ter.BDNOMETER, COALESCE(BASE.BDTIPOSERVICO, 0) AS "
       "BDTIPOSERVICO, BASE.BDMOVIMENTO, IIF(BASE.BDORDEMAGRUP IS NOT NULL, 'TRUE', 'FALSE') AS BDCONTABAGRUP, "
       "BASE.BDORDEMAGRUP";
  if (f.ModRel == 2) {
    w += ", BASE.BDVLRJUROS, BASE.BDVLRMULTA, BASE.BDVLROUTRAS, BASE.BDVLRDESCONTO, BASE.BDVLRORIGINAL, "
         "IIF(COALESCE(BASE.BDVALORPGTOPAR, 0) = 0, 'Aberta', IIF(BASE.BDVALORPGTOPAR >= BASE.BDVALORPAR, "
         "'Quitada', 'Parcial')) AS BDSITUACAO";
    w += f.Devolucao ? ", 'TRUE' AS BDDEVOLUCAO, BASE.BDVLRORIGINAL AS BDVLRDEVOLUCAO"
                     : ", 'FALSE' AS BDDEVOLUCAO, 0 AS BDVLRDEVOLUCAO";
  }
  if (wIndOper)
    w += ", BASE.BDIND_OPER, (SELECT FIRST 1 TD.BDNAOCONTABILIZA FROM OKA_BASE_TCADTIPODEMDOC TD WHERE "
         "TD.BDCODTIPODOC = BASE.BDCODTIPODOC) AS BDNAOCONTABILIZA";
  w += " FROM (" + wBase + ") BASE LEFT JOIN TTERCEIRO_REF ter ON (ter.BDCODTER = BASE.BDCODTER AND ter.BDREFEMP = "
       "(SELECT MAX(R.BDREFEMP) FROM TTERCEIRO_REF R WHERE R.BDCODTER = BASE.BDCODTER)";
  if (f.CodTer > 0) w += " AND ter.BDCODTER = " + std::to_string(f.CodTer);
  return w + ")";
}

}  // namespace escrita
