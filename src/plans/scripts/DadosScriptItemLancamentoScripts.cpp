// The statements of the item-line builder: the item lines of a matched plan row (or the
// document-register rows that stand for them), their value expressions, and the dependent rows kept
// consistent (CFOP-exchange status, DIFAL and anticipation rows, several rates, SP substitute tax,
// Funrural). Every statement is program text; what comes from the plan row, the company or the
// entries is written as a typed value. Nothing runs here but a few registry reads.

#include <algorithm>
#include <string>
#include <vector>

#include "plans/scripts/DadosScriptItemLancamento.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/DadosScriptRetencaoSer.h"
#include "plans/scripts/DadosScriptSimplesNacional.h"
#include "plans/scripts/DadosScriptSped.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace DadosScriptItemLancamentoScripts_ {

const char* const cSemProdutos = " and (not exists(select bdchave from ";

// The model lists of the document-register families.
const std::vector<int> cModelosC500{6, 28, 29, 66};
const std::vector<int> cModelosD100{7, 8, 9, 10, 26, 27, 57, 67, 63};
const std::vector<int> cModelosD500{21, 22};

std::string Num(Currency prValor) {
  TTextoSQL w;
  w << prValor;
  return w.Texto();
}
std::string Lit(std::string_view prTexto) {
  TTextoSQL w;
  w.Literal(prTexto);
  return w.Texto();
}
std::string Id(std::string_view prNome) {
  TTextoSQL w;
  w.Identificador(prNome);
  return w.Texto();
}
std::string Modelos(const std::vector<int>& prModelos) {
  std::string w;
  for (size_t i = 0; i < prModelos.size(); ++i) w += (i ? "," : "") + std::to_string(prModelos[i]);
  return w;
}
// A condition joined to a condition text: " where " opens it, " and " joins the others.
void Junta(std::string& prTexto, const std::string& prCondicao) {
  prTexto += prTexto.empty() ? " where " : " and ";
  prTexto += prCondicao;
}
std::string Junta(const std::vector<std::string>& prPartes, const char* prSeparador) {
  std::string w;
  for (size_t i = 0; i < prPartes.size(); ++i) w += (i ? prSeparador : "") + prPartes[i];
  return w;
}
// A "TRUE"/"FALSE" column of the plan row.
bool Verdadeiro(TOKA_BASE_TPLANOACOESTROCA& prLinha, const char* prColuna) {
  TField* f = prLinha.FindField(prColuna);
  return f && UpperCase(Trim(f->AsString())) == "TRUE";
}
// An integer column of the plan row; prNulo when null or absent.
int InteiroOu(TOKA_BASE_TPLANOACOESTROCA& prLinha, const char* prColuna, int prNulo) {
  TField* f = prLinha.FindField(prColuna);
  return !f || f->IsNull() ? prNulo : f->AsInteger();
}
Currency MoedaDe(TOKA_BASE_TPLANOACOESTROCA& prLinha, const char* prColuna) {
  TField* f = prLinha.FindField(prColuna);
  return !f || f->IsNull() ? Currency() : f->AsCurrency();
}
// A caller's comma list of document models as numbers (a code that is not a whole number raises).
std::vector<int> ModelosDaLista(const std::string& prModelo) {
  std::vector<int> w;
  const std::string wLista = ListaCodigosSN(prModelo);
  for (size_t i = 0; i < wLista.size();) {
    const size_t f = std::min(wLista.find(',', i), wLista.size());
    w.push_back(std::stoi(wLista.substr(i, f - i)));
    i = f + 1;
  }
  return w;
}
// The register table of a model for a Funrural row: C500, D100, D500 or none.
std::string FamiliaDoModelo(int prModelo) {
  for (int m : {6, 28, 29})
    if (prModelo == m) return "OKA_EMP_TC500";
  for (int m : {7, 8, 9, 10, 26, 27, 57, 63, 67})
    if (prModelo == m) return "OKA_EMP_TD100";
  for (int m : {21, 22})
    if (prModelo == m) return "OKA_EMP_TD500";
  return {};
}

}  // namespace DadosScriptItemLancamentoScripts_

using namespace DadosScriptItemLancamentoScripts_;

// ---- helpers of the statements

TOKA_BASE_TPLANOACOESTROCA& TDadosScriptItemLancamento::Linha() const {
  if (!FDAOAcoesExistentes) throw Exception("Linha do plano de troca não informada ao montar as instruções dos itens.");
  return *FDAOAcoesExistentes;
}

int TDadosScriptItemLancamento::EmpresaSelecao() const {
  return FDAOSqlLancamentos ? TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCODEMP") : FCodEmp;
}

std::string TDadosScriptItemLancamento::EmpresaCampoTexto(const char* prCampo) const {
  if (!FDAOEmpresaSQL) return {};
  TField* f = FDAOEmpresaSQL->FindField(prCampo);
  return f ? Trim(f->AsString()) : std::string();
}

int TDadosScriptItemLancamento::EmpresaCampoInteiro(const char* prCampo) const {
  if (!FDAOEmpresaSQL) return 0;
  TField* f = FDAOEmpresaSQL->FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

bool TDadosScriptItemLancamento::EhServico() const {
  return FTipoLan == tltServicos || FTipoLan == tltServEmi || FTipoLan == tltServRec;
}

std::string TDadosScriptItemLancamento::TabelaItens() const {
  if (FTipoLan == tltEntradas) return "OKA_EMP_TMOVENTITENS";
  return EhServico() ? "OKA_EMP_TMOVSERITENS" : "OKA_EMP_TMOVSAIITENS";
}
std::string TDadosScriptItemLancamento::TabelaVarAliq() const {
  return FTipoLan == tltEntradas ? "OKA_EMP_TMOVENTVARALIQ" : "OKA_EMP_TMOVSAIVARALIQ";
}
std::string TDadosScriptItemLancamento::TabelaProdutos() const {
  if (FTipoLan == tltEntradas) return "OKA_EMP_TMOVPROENT";
  return EhServico() ? "OKA_EMP_TA170" : "OKA_EMP_TMOVPROSAI";
}
std::string TDadosScriptItemLancamento::TabelaCabecalho() const {
  if (FTipoLan == tltEntradas) return "OKA_EMP_TMOVENT";
  return EhServico() ? "OKA_EMP_TMOVSER" : "OKA_EMP_TMOVSAI";
}

void TDadosScriptItemLancamento::Adiciona(const std::string& prSQL) {
  if (!FListaSqlTroca) throw Exception("Lista de instruções do plano de troca não informada.");
  FListaSqlTroca->Add(prSQL);
}

bool TDadosScriptItemLancamento::TemFiltroCFOP() const {
  if (GetCFOPFiltro() > 0) return true;
  TTextoSQL w("select count(*) from OKA_BASE_TPLANOACOESTROCACFOPS where BDCODPLATROCA = ");
  w << Linha().GetCODPLATROCA() << " and BDCHAVE = " << Linha().GetCHAVE();
  return Linha().Conexao().ValorSQL(w.Texto()).AsInteger() > 0;
}

std::string TDadosScriptItemLancamento::CondicaoCFOP(const std::string& prApelido) const {
  if (!TemFiltroCFOP()) return {};
  // The natures of the filter (the base's condition), read once per row: the statements compare the
  // line's nature with a list of numbers, which the engine checks without a query per line.
  const int wCfop = GetCFOPFiltro();
  const std::string wChave = std::to_string(Linha().GetCODPLATROCA()) + "." + std::to_string(Linha().GetCHAVE()) + "." +
                             std::to_string(wCfop);
  if (wChave != FChaveNaturezasFiltro) {
    TSQLMGRDoPool m;
    m->CommandText("select x.bdcodnat from OKA_BASE_TNATOP x where 1 = 1 " +
                       GetSQLCFOPFiltroF11(wCfop, FDAONatOpe, "x", true) + " order by 1",
                   eaOpen);
    std::vector<std::string> w;
    for (m->First(); !m->Eof(); m->Next()) w.push_back(std::to_string(m->Fields(0).AsInteger()));
    FNaturezasFiltro = w.empty() ? std::string() : Junta(w, ", ");
    FChaveNaturezasFiltro = wChave;
  }
  if (FNaturezasFiltro.empty()) return " and 1 = 0 ";
  return " and " + Id(prApelido) + ".bdcodnat in (" + FNaturezasFiltro + ") ";
}

std::string TDadosScriptItemLancamento::CondicaoParticipante(const std::string& prApelido) const {
  auto& l = Linha();
  if (l.GetCODTER() <= 0 && InteiroOu(l, "BDTERPJPF", 0) <= 0 &&
      !TPlanoTrocaLancamentosMGR::PossuiFiltroPart(l.GetCODPLATROCA(), l.GetCHAVE()))
    return {};
  TTextoSQL w(" ((SELECT BDVALID FROM SP_FILTRA_PART_TROCA_PLANO(");
  w << l.GetCODPLATROCA() << ", " << l.GetCHAVE() << ", ";
  w.Identificador(prApelido) << ".BDCODTER)) = 'TRUE') ";
  return w.Texto();
}

std::string TDadosScriptItemLancamento::TextoWhere(const char* prItens) const {
  // The run writes the screen's nature condition over its own item aliases (named ITENS by the time
  // it reaches the builders): here it is written over the statement's item line (item.) or the
  // entry's items (itens.).
  const bool wItem = std::string_view(prItens) == "item.";
  TTextoSQL w = FWhereSql;
  for (TTextoSQL::TTrecho t : {TTextoSQL::TTrecho("entitens."), TTextoSQL::TTrecho("saiitens."),
                               TTextoSQL::TTrecho("seritens."), TTextoSQL::TTrecho("ITENS.")})
    w = wItem ? TrocaForaDeLiterais(w, t, "item.") : TrocaForaDeLiterais(w, t, "itens.");
  return w.Texto();
}

void TDadosScriptItemLancamento::CondicoesCabecalho(std::string& prTexto, const std::string& prApelido,
                                                    const std::vector<int>* prModelos, bool prModeloDaLinha) const {
  auto& l = Linha();
  const std::string a = Id(prApelido);
  if (const std::string p = CondicaoParticipante(prApelido); !p.empty()) Junta(prTexto, p);
  if (const int c = InteiroOu(l, "BDCONSUFINALFIL", -1); c >= 0 && !EhServico())
    Junta(prTexto, a + ".BDCONSUFINAL = " + std::to_string(c));
  if (prModelos && !prModelos->empty())
    Junta(prTexto, a + ".bdmodelo in (" + Modelos(*prModelos) + ")");
  else if (prModeloDaLinha && l.GetMODELO() > 0)
    Junta(prTexto, a + ".bdmodelo = " + std::to_string(l.GetMODELO()));
  if (const int c = l.GetCONDPGTOFIL(); c >= 0) Junta(prTexto, GetWhereCondPgto(prApelido, c, false));
  if (const std::string e = l.GetESPECIE(); !e.empty()) Junta(prTexto, "upper(" + a + ".bdespecie) = " + Lit(UpperCase(e)));
  if (const std::string s = l.GetSERIE(); !s.empty()) Junta(prTexto, "upper(" + a + ".bdserie) = " + Lit(UpperCase(s)));
}

std::string TDadosScriptItemLancamento::TaxaFiltro(bool prNova) const {
  if (prNova && !FAliqICMSNovaItem.Vazio()) return FAliqICMSNovaItem.Texto();
  if (const Currency r = Linha().GetALIQICMSFIL(); r > Currency()) return Num(r);
  return {};
}

std::string TDadosScriptItemLancamento::CondicoesItem(bool prFiltraValor) const {
  auto& l = Linha();
  const bool wEntrada = FTipoLan == tltEntradas;
  std::string w = "item.bdcodemp = " + std::to_string(EmpresaSelecao()) + " " + GetWhereChaveBetween("item");
  if (UpperCase(Trim(l.GetAPLICAACOES())) == "TRUE") w += " and (item.bdvlrpis > 0 or item.bdvlrcofins > 0) ";
  if (prFiltraValor) {
    if (const Currency v = l.GetVLRIGUALA(); v > Currency()) {
      w += " and item.bdVLRCONTAB = " + Num(v) + " ";
    } else {
      if (const Currency v = l.GetVLRMENORQUE(); v > Currency()) w += " and item.bdVLRCONTAB < " + Num(v) + " ";
      if (const Currency v = l.GetVLRMAIORQUE(); v > Currency()) w += " and item.bdVLRCONTAB > " + Num(v) + " ";
    }
  }
  w += CondicaoCFOP("item");
  if (!EhServico()) {
    if (const int c = wEntrada ? l.GetCODCSTICMSENTFIL() : l.GetCODCSTICMSSAIFIL(); c > 0)
      w += " and item.bdcodcsticms = " + std::to_string(c) + " ";
  } else if (TField* f = l.FindField("BDCODATVM"); f && !f->IsNull() && !Trim(f->AsString()).empty()) {
    int64_t wAtividade = 0;
    if (!TryStrToInt64(Trim(f->AsString()), wAtividade))
      throw Exception("Atividade municipal do filtro não é um número inteiro (\"" + Trim(f->AsString()) +
                      "\"): plano " + std::to_string(l.GetCODPLATROCA()) + ", chave " + std::to_string(l.GetCHAVE()) +
                      ".");
    w += " and item.BDCODATVM = " + std::to_string(wAtividade) + " ";
  }
  return w + CondicaoTaxa();
}

std::string TDadosScriptItemLancamento::CondicaoItens(bool prFiltraValor) const {
  // The entry among the selected ones, with the row's header conditions.
  std::string w = CondicoesItem(prFiltraValor) + " and exists (select first 1 lanfil.bdchave from (" +
                  GetSQLConsultaFiltrada() + ") lanfil ";
  std::string c = TextoWhere("item.");
  CondicoesCabecalho(c, "lanfil", nullptr, true);
  Junta(c, "lanfil.bdcodemp = item.bdcodemp and lanfil.bdchave = item.bdchave");
  return w + c + ") ";
}

// ---- the items a row matched

std::string TDadosScriptItemLancamento::ItemDaLinha(const std::string& prApelido) const {
  const std::string a = Id(prApelido);
  return " exists (select 1 from TMP_OKA_TPLANOTROCA_ITENS w where w.BDCODPLATROCA = " +
         std::to_string(Linha().GetCODPLATROCA()) + " and w.BDCHAVETROCA = " + std::to_string(Linha().GetCHAVE()) +
         " and w.BDCODEMP = " + a + ".BDCODEMP and w.BDCHAVE = " + a + ".BDCHAVE and w.BDORDEM = " + a + ".BDORDEM) ";
}

std::string TDadosScriptItemLancamento::LancamentoDaLinha(const std::string& prApelido,
                                                          const std::string& prColunaChave) const {
  const std::string a = Id(prApelido);
  return " exists (select 1 from TMP_OKA_TPLANOTROCA_ITENS w where w.BDCODPLATROCA = " +
         std::to_string(Linha().GetCODPLATROCA()) + " and w.BDCHAVETROCA = " + std::to_string(Linha().GetCHAVE()) +
         " and w.BDCODEMP = " + a + ".BDCODEMP and w.BDCHAVE = " + a + "." + Id(prColunaChave) + ") ";
}

void TDadosScriptItemLancamento::RegistraItensDaLinha() {
  if (FItensRegistrados) return;
  const std::string wLinha = std::to_string(Linha().GetCODPLATROCA()) + ", " + std::to_string(Linha().GetCHAVE());
  Adiciona("delete from TMP_OKA_TPLANOTROCA_ITENS where BDCODPLATROCA = " + std::to_string(Linha().GetCODPLATROCA()) +
           " and BDCHAVETROCA = " + std::to_string(Linha().GetCHAVE()));
  // The selected entries joined to their lines: one pass over the run's entries, each line by its key.
  std::string c = TextoWhere("item.");
  CondicoesCabecalho(c, "lanfil", nullptr, true);
  Junta(c, CondicoesItem(true));
  Adiciona("insert into TMP_OKA_TPLANOTROCA_ITENS (BDCODPLATROCA, BDCHAVETROCA, BDCODEMP, BDCHAVE, BDORDEM) select " +
           wLinha + ", item.BDCODEMP, item.BDCHAVE, item.BDORDEM from (" + GetSQLConsultaFiltrada() + ") lanfil join " +
           TabelaItens() + " item on (item.bdcodemp = lanfil.bdcodemp and item.bdchave = lanfil.bdchave)" + c);
  FItensRegistrados = true;
}

std::string TDadosScriptItemLancamento::CondicaoTaxa() const {
  // Service items carry no ICMS rate and have no several-rates table.
  const std::string r = TaxaFiltro(true);
  if (r.empty() || EhServico()) return {};
  return " and ((item.bdaliqicms = " + r + ") or (exists(select bdchave from " + TabelaVarAliq() +
         " varaliq where item.bdcodemp = varaliq.bdcodemp and item.bdchave = varaliq.bdchave and item.bdordem = "
         "varaliq.bdordem and varaliq.bdaliqicms = " +
         r + "))) ";
}

void TDadosScriptItemLancamento::AtualizaItensDaLinha(const std::vector<std::string>& prSet,
                                                      const std::string& prCondicao) {
  // Driven by the matched lines, each item reached by its key: the work grows with the lines the
  // row matched, not with the item table.
  Adiciona("execute block as declare e integer; declare c integer; declare o integer; begin for select BDCODEMP, "
           "BDCHAVE, BDORDEM from TMP_OKA_TPLANOTROCA_ITENS where BDCODPLATROCA = " +
           std::to_string(Linha().GetCODPLATROCA()) + " and BDCHAVETROCA = " + std::to_string(Linha().GetCHAVE()) +
           " into :e, :c, :o do update " + FTableName + " item set " + Junta(prSet, ", ") +
           " where item.BDCODEMP = :e and item.BDCHAVE = :c and item.BDORDEM = :o" + prCondicao + "; end");
}

// ---- value actions

TAcaoTrocaOnline TDadosScriptItemLancamento::ClassificaAcao(const TTextoSQL& prExpressao, bool prZeroTipado) {
  const std::string w = Trim(prExpressao.Texto());
  if (w.empty()) return taoManterArquivo;
  if (w == "0" || (prZeroTipado && LowerCase(w) == "cast(0 as numeric(15,2))")) return taoZerar;
  return taoIncluirAlterar;
}

void TDadosScriptItemLancamento::DefineAcoesTrocaOnlineAcaoItemLanc(TDadosScriptSped* prDadosScriptSped,
                                                                    TDadosScriptRetencaoSer* prRetSer) {
  FAcaoVlrICMS = ClassificaAcao(FVlrICMS);
  FAcaoVlrST = ClassificaAcao(FVlrST);
  FAcaoVALNTRIBST = ClassificaAcao(FVALNTRIBST);
  FAcaoICMSRETENT = ClassificaAcao(FICMSRETENT);
  FAcaoVlrIPI = ClassificaAcao(FVlrIPI);
  if (EhServico()) {
    FAcaoVlrPIS = ClassificaAcao(FVlrPIS);
    FAcaoVlrCofins = ClassificaAcao(FVlrCofins);
    FAcaoVlrISS = ClassificaAcao(FVlrISS);
  } else if (prDadosScriptSped) {
    FAcaoVlrPIS = ClassificaAcao(prDadosScriptSped->FVlrPIS, true);
    FAcaoVlrCofins = ClassificaAcao(prDadosScriptSped->FVlrCofins, true);
  }
  if (prRetSer) {
    FAcaoVlrRETPIS = ClassificaAcao(prRetSer->FVALORPISRET);
    FAcaoVlrRETCOF = ClassificaAcao(prRetSer->FVALORCOFRET);
    FAcaoVlrRETCSLL = ClassificaAcao(prRetSer->FVALORCSLLRET);
    FAcaoVlrRETIRRF = ClassificaAcao(prRetSer->FVALORIRRFRET);
    FAcaoVlrRETINSS = ClassificaAcao(prRetSer->FVALORINSSRET);
    FAcaoVlrRETISS = ClassificaAcao(prRetSer->FVALORISSRET);
  }
}

void TDadosScriptItemLancamento::DefineAcoesTrocaOnlineAcaoMovProd(TDadosScriptLancProduto* prDadosScriptLancProduto,
                                                                   TDadosScriptRetencaoSer* prRetSer) {
  if (prDadosScriptLancProduto) {
    FAcaoVlrICMS = ClassificaAcao(prDadosScriptLancProduto->FVlrICMS);
    FAcaoVlrST = ClassificaAcao(prDadosScriptLancProduto->FVlrST);
    FAcaoVlrIPI = ClassificaAcao(prDadosScriptLancProduto->FVlrIPI);
    FAcaoVlrPIS = ClassificaAcao(prDadosScriptLancProduto->FVlrPIS);
    FAcaoVlrCofins = ClassificaAcao(prDadosScriptLancProduto->FVlrCofins);
  }
  if (prRetSer) {
    FAcaoVlrRETPIS = ClassificaAcao(prRetSer->FVALORPISRET);
    FAcaoVlrRETCOF = ClassificaAcao(prRetSer->FVALORCOFRET);
    FAcaoVlrRETCSLL = ClassificaAcao(prRetSer->FVALORCSLLRET);
    FAcaoVlrRETIRRF = ClassificaAcao(prRetSer->FVALORIRRFRET);
    FAcaoVlrRETINSS = ClassificaAcao(prRetSer->FVALORINSSRET);
    FAcaoVlrRETISS = ClassificaAcao(prRetSer->FVALORISSRET);
  }
}

// ---- value expressions

std::string TDadosScriptItemLancamento::GetSqlST(const std::string& prCampoST, const std::string& prConteudoST) const {
  const std::string n = FCodNat.empty() ? "item.bdcodnat " : std::to_string(StrToInt64Def(FCodNat, 0));
  return "(case when (select upper(nat.bdsubstribnat) from oka_base_tnatop nat where nat.bdcodnat = " + n +
         ") = 'TRUE' then (" + prConteudoST + ") else " + prCampoST + " end)";
}

namespace DadosScriptItemLancamentoScripts_ {

// PIS or COFINS of a goods or service item recomputed by its action: its product lines' sum, else
// the document's register total spread by the item's share of the note value.
std::string ValorPisCofins(TAcaoTrocaOnline prAcao, bool prServico, bool prEntrada, bool prPIS) {
  const std::string wAtual = prPIS ? "item.bdvlrpis" : "item.bdvlrcofins";
  if (prAcao == taoZerar) return "0";
  if (prAcao != taoIncluirAlterar) return wAtual;
  if (prServico)
    return std::string("(select coalesce(sum(p.") + (prPIS ? "bdVL_PIS" : "bdVL_COFINS") + "), 0) AS bdVLRPIS " +
           " from OKA_EMP_TA170 p  where p.bdCODEMP = item.bdCODEMP    and p.bdCHAVE  = item.bdCHAVE    and p.bdORDEM "
           " = item.bdordem  group by p.bdCODEMP, p.bdCHAVE, p.bdORDEM) ";
  const std::string S = prEntrada ? "ent" : "sai";
  const std::string L = prEntrada ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
  const std::string wColunaPro = prPIS ? "bdvlrpis" : "bdvlrcofins";
  const std::string wModelo =
      "coalesce((select lan.bdmodelo from " + L + " lan where lan.bdcodemp = item.bdcodemp and lan.bdchave = item.bdchave), 0)";
  auto wRateio = [&](const std::string& prAlias, const std::string& prColuna) {
    return "then coalesce((cast((select " + prAlias + "." + prColuna + " from oka_emp_t" + prAlias + S + " " + prAlias +
           " where " + prAlias + ".bdcodemp = item.bdcodemp and " + prAlias +
           ".bdchave = item.bdchave)as numeric(15,4))/cast((select iif(coalesce(m.bdvalornota,0) = 0, 1, "
           "m.bdvalornota) from " +
           L + " m where m.bdcodemp = item.bdcodemp and m.bdchave = item.bdchave) as numeric(15,4)) "
           "*cast(item.bdvlrcontab as numeric(15,4))), " +
           wAtual + ") ";
  };
  const std::string wSomaPro = "(select coalesce(sum(pro." + wColunaPro + "), 0) from oka_emp_tmovpro" + S +
                               " pro where pro.bdcodemp = item.bdcodemp and pro.bdchave = item.bdchave and pro.bdordem = "
                               "item.bdordem)";
  return "(case when " + wSomaPro + " > 0 then " + wSomaPro + " when " + wModelo + " in (1, 4, 55, 65) " +
         wRateio("c100", prPIS ? "bdvlrtotpis" : "bdvlrtotcofins") + " when " + wModelo + " in (6,28,29) " +
         wRateio("c500", wColunaPro) + " when " + wModelo + " in (7,8,9,10,26,57,67,63) " +
         wRateio("d100", wColunaPro) + " when " + wModelo + " in (21,22,62) " + wRateio("d500", wColunaPro) + "else " +
         wAtual + " end)";
}

}  // namespace DadosScriptItemLancamentoScripts_

std::string TDadosScriptItemLancamento::GetSqlValorPISItem() const {
  return ValorPisCofins(FAcaoVlrPIS, EhServico(), FTipoLan == tltEntradas, true);
}

std::string TDadosScriptItemLancamento::GetSqlValorCofinsItem() const {
  return ValorPisCofins(FAcaoVlrCofins, EhServico(), FTipoLan == tltEntradas, false);
}

std::string TDadosScriptItemLancamento::GetSqlImpRetSP() const {
  if (UpperCase(EmpresaCampoTexto("bdsiglauf")) != "SP") return {};
  return std::string("coalesce((select coalesce(imp.bdimpsubstituto, 0) + coalesce(imp.bdimpsubstituido, 0) from ") +
         (FTipoLan == tltEntradas ? "OKA_EMP_TMOVENTIMPRETSP" : "OKA_EMP_TMOVSAIIMPRETSP") +
         " imp where imp.bdcodemp = item.bdcodemp and imp.bdchave  = item.bdchave and imp.bdordem  = item.bdordem), 0) - ";
}

void TDadosScriptItemLancamento::SetCamposIsentasOutrasICMS(std::string& prSqlIsentasICMS,
                                                            std::string& prSqlOutrasICMS) const {
  prSqlIsentasICMS.clear();
  prSqlOutrasICMS.clear();
  const int wAcao = InteiroOu(Linha(), "BDLANCAREMICMSACAO", 0);
  const std::string SP = GetSqlImpRetSP();
  const std::string B = FBaseICMS.Texto();
  const std::string wNatFlag =
      "coalesce((select nat.bdlanemisentasoutrasnat from oka_base_tnatop nat where nat.bdcodnat = item.bdcodnat), 0)";
  auto wCaso = [&](const std::string& prCondicao) {
    return "(case when " + wNatFlag + prCondicao + "then item.bdvlrcontab - coalesce(item.bdoutrosimp, 0) - " + SP +
           (B.empty() ? std::string("COALESCE(item.bdbaseicms, 0)") : B) + " else 0 end)";
  };
  if (wAcao < 1) {
    if (EmpresaCampoInteiro("bdLANBCICMSISEOUT") != 0) {
      prSqlIsentasICMS = wCaso(" = 1 ");
      prSqlOutrasICMS = wCaso(" in (0,2)  ");
    } else {
      prSqlIsentasICMS = wCaso(" in (0, 1) ");
      prSqlOutrasICMS = wCaso(" = 2 ");
    }
    return;
  }
  if (wAcao > 2) return;
  const std::string wNaoSoma =
      "(select nat.BDNAOSOMARSTISEOUT from oka_base_tnatop nat where nat.bdcodnat = item.bdcodnat) = 'TRUE'";
  std::string w = "(item.bdvlrcontab - coalesce(item.bdoutrosimp, 0) - " + SP;
  w += B.empty() ? " COALESCE(item.bdbaseicms, 0) " : B;
  if (!FVlrST.Vazio())
    w += " - COALESCE(" + FVlrST.Texto() + ", 0)";
  else
    w += wAcao == 1 ? " - COALESCE(item.BDVLRST, 0) " : " - iif(" + wNaoSoma + ", COALESCE(item.BDVLRST, 0), 0) ";
  if (FTipoLan == tltEntradas) {
    if (!FICMSRETENT.Vazio())
      w += " - COALESCE(" + FICMSRETENT.Texto() + ", 0)";
    else
      w += wAcao == 1 ? " - COALESCE(item.BDICMSRETENT, 0) " : " - iif(" + wNaoSoma + ", COALESCE(item.BDICMSRETENT, 0), 0) ";
  }
  w += ")";
  prSqlIsentasICMS = wAcao == 1 ? w : "0";
  prSqlOutrasICMS = wAcao == 1 ? "0" : w;
}

void TDadosScriptItemLancamento::SetCamposIsentasOutrasIPI(std::string& prSqlIsentasIPI,
                                                           std::string& prSqlOutrasIPI) const {
  if (EmpresaCampoInteiro("bdcodconfipi") <= 0) {
    prSqlIsentasIPI = prSqlOutrasIPI = "0";
    return;
  }
  const int wAcao = InteiroOu(Linha(), "BDLANCAREMIPIACAO", 0);
  const std::string K =
      wAcao == 1 || wAcao == 2
          ? std::to_string(wAcao)
          : "coalesce((select nat.bdlanemisentasoutrasnat from oka_base_tnatop nat where nat.bdcodnat = item.bdcodnat), 0)";
  const std::string Q = "(" + (FBaseIPI.Vazio() ? "coalesce(item.bdbaseipi, 0) + " : FBaseIPI.Texto() + " + ") +
                        (FVlrIPI.Vazio() ? "coalesce(item.bdvlripi, 0) + " : FVlrIPI.Texto() + " + ") +
                        (FVlrST.Vazio() ? "coalesce(item.bdvlrst, 0) " : FVlrST.Texto());
  auto wCaso = [&](const char* prCondicao) {
    return "(case when " + K + prCondicao + "then (case when (item.bdvlrcontab - " + Q + ")) >= 0 then " +
           "item.bdvlrcontab - " + Q + ") else 0 end) else 0 end) ";
  };
  prSqlIsentasIPI = wCaso(" = 1 ");
  prSqlOutrasIPI = wCaso(" in (0,2) ");
}

// ---- item UPDATE statements

namespace DadosScriptItemLancamentoScripts_ {

struct TListaSetItem {
  std::vector<std::string> Linhas;
  std::vector<std::pair<std::string, std::string>> Pares;  // column, value
  void Add(const std::string& prColuna, const std::string& prValor) {
    Linhas.push_back(prColuna + " = " + prValor);
    Pares.emplace_back(Trim(prColuna), prValor);
  }
};

// The zeroed accounting value of a line, with the exempt and other amounts (of ISS for services)
// and the discount.
void ZeraValorContabil(TListaSetItem& s, bool prServico) {
  if (prServico)
    for (const char* c : {"item.bdvlrcontab", "item.BDISENTASISSSER", "item.BDOUTRASISSSER", "item.bddesconto"})
      s.Add(c, "0");
  else
    for (const char* c : {"item.bdvlrcontab", "item.bdisentasicms", "item.bdoutrasicms", "item.bddesconto"})
      s.Add(c, "0");
}

// The nature of income prCodigo of a service line when it is valid on its document's issue date,
// else the line's own.
std::string NaturezaRendimentoValida(const TTextoSQL& prCodigo) {
  return "(coalesce((select first 1 IR.BDCODNATREND from OKA_EMP_TMOVSER SER left outer join OKA_BASE_TNATREND IR "
         "on (IR.BDCODNATREND = " +
         prCodigo.Texto() +
         ") where SER.BDCODEMP = ITEM.BDCODEMP and SER.BDCHAVE = ITEM.BDCHAVE and (IR.BDDATAINI <= SER.BDDATAEMISSAO "
         "or IR.BDDATAINI is null) and (IR.BDDATAFIM >= SER.BDDATAEMISSAO or IR.BDDATAFIM is null)), ITEM.BDNATRENDIR)) ";
}

}  // namespace DadosScriptItemLancamentoScripts_


void TDadosScriptItemLancamento::SetUpdateItem(const std::string& prTableNameSped, const std::vector<int>& prModelos) {
  RegistraItensDaLinha();
  if (!FCodNat.empty()) SetStatusTrocaCFOP(prTableNameSped, prModelos);
  TListaSetItem s;
  for (const auto& [c, v] : ListaSetSemCSTPISCOF(false, true)) s.Add(c, v);
  // The matched lines of the entries of the family's models whose register rows pass the row's
  // PIS/COFINS CST filters.
  AtualizaItensDaLinha(s.Linhas, CondicaoTaxa() + RestricaoRegistro(prTableNameSped, prModelos));
  FAliqICMSNovaItem = FAliqICMS;
}

std::vector<std::pair<std::string, std::string>> TDadosScriptItemLancamento::ListaSetSemCSTPISCOF(
    bool prValidando, bool prRegistro) const {
  TListaSetItem s;
  std::string X, Y;
  SetCamposIsentasOutrasICMS(X, Y);
  const bool wServico = EhServico();
  if (!FCodCSTICMS.Vazio() && !wServico) s.Add("item.bdcodcsticms", FCodCSTICMS.Texto());
  if (!FCodNat.empty()) s.Add("item.bdcodnat", std::to_string(StrToInt64Def(FCodNat, 0)));
  if (!wServico) {
    if (!FAliqICMS.Vazio()) s.Add("item.bdaliqicms", FAliqICMS.Texto());
    if (!FBaseICMS.Vazio() && !prValidando) {
      s.Add("item.bdbaseicms", FBaseICMS.Texto());
      if (!FZerarVlrContab && !X.empty()) {
        s.Add("item.bdisentasicms", X);
        s.Add("item.bdoutrasicms ", Y);
      }
    } else if (InteiroOu(Linha(), "BDLANCAREMICMSACAO", 0) > 0 && !FZerarVlrContab && !X.empty()) {
      s.Add("item.bdisentasicms", X);
      s.Add("item.bdoutrasicms", Y);
    }
  }
  if (wServico && !prValidando) {
    if (!FBaseISS.Vazio()) s.Add("item.bdBCISSSER", FBaseISS.Texto());
    if (!FAliqISS.Vazio()) s.Add("item.bdALIQREDISSSER", FAliqISS.Texto());
    if (!FVlrISS.Vazio()) s.Add("item.bdVLRISSSER", FVlrISS.Texto());
    if (!FZerarVlrContab) {
      if (!FIsentasISS.Vazio()) s.Add("item.bdISENTASISSSER", FIsentasISS.Texto());
      if (!FOutrasISS.Vazio()) s.Add("item.bdOUTRASISSSER", FOutrasISS.Texto());
    }
  }
  if (!wServico) {
    if (!FRedBaseICMS.Vazio()) s.Add("item.bdREDBCICMS", FRedBaseICMS.Texto());
    if (!FVlrICMS.Vazio() && !prValidando) s.Add("item.bdvlricms", FVlrICMS.Texto());
    if (!FAliqST.Vazio()) s.Add("item.bdaliqst", GetSqlST("item.bdaliqst", FAliqST.Texto()));
    if (!FBaseST.Vazio()) s.Add("item.bdbasest", GetSqlST("item.bdbasest", FBaseST.Texto()));
    if (!FVlrST.Vazio()) s.Add("item.bdvlrst", GetSqlST("item.bdvlrst", FVlrST.Texto()));
    // The register rows stand for the items of their documents: no ST-not-taxed, ICMS-withheld,
    // concurrent-ICMS or FCP lines there.
    if (FTipoLan == tltEntradas && !prRegistro) {
      if (!FVALNTRIBST.Vazio()) s.Add("item.bdVALNTRIBST", GetSqlST("item.bdVALNTRIBST", FVALNTRIBST.Texto()));
      if (!FICMSRETENT.Vazio()) s.Add("item.bdICMSRETENT", GetSqlST("item.bdICMSRETENT", FICMSRETENT.Texto()));
    }
    if (!prRegistro) {
      if (!FBICMSCONC.Vazio()) s.Add("item.bdBICMSCONC", "0");
      if (!FALIQICMSCONC.Vazio()) s.Add("item.bdALIQICMSCONC", "0");
      if (!FVLRICMSCONC.Vazio()) s.Add("item.bdVLRICMSCONC", "0");
    }
    if (!FBaseIPI.Vazio()) s.Add("item.bdbaseipi", FBaseIPI.Texto());
    if (!FVlrIPI.Vazio()) s.Add("item.bdvlripi", FVlrIPI.Texto());
    if (!FVlrFCPOP.Vazio() && !prRegistro) s.Add("item.BDVLRFCP", FVlrFCPOP.Texto());
    if (!FBaseIPI.Vazio() || !FVlrIPI.Vazio() || !FVlrST.Vazio()) {
      std::string I, O;
      SetCamposIsentasOutrasIPI(I, O);
      s.Add("item.bdisentasipi", I);
      s.Add("item.bdoutrasipi", O);
    }
    s.Add("item.bdvlrpis", GetSqlValorPISItem());
    s.Add("item.bdvlrcofins", GetSqlValorCofinsItem());
  }
  if (FZerarVlrContab) ZeraValorContabil(s, wServico);
  return s.Pares;
}

bool TDadosScriptItemLancamento::PrecisaValidacao() const {
  // The checking statement writes first what the full one would read of it: needed only when a
  // value of the full statement reads a column the checking one changes (a column set to itself
  // changes nothing).
  std::vector<std::string> wMudadas;
  for (const auto& [c, v] : ListaSetSemCSTPISCOF(true))
    if (LowerCase(Trim(v)) != LowerCase(c)) wMudadas.push_back(LowerCase(c.substr(c.find('.') + 1)));
  for (const auto& [c, v] : ListaSetSemCSTPISCOF(false)) {
    const std::string w = LowerCase(v);
    for (const std::string& m : wMudadas)
      if (w.find(m) != std::string::npos) return true;
  }
  return false;
}

void TDadosScriptItemLancamento::AtualizaItensSemProdutos(const std::vector<std::string>& prSet) {
  // Lines with product lines are the product-line path's.
  const std::string wCondicao = CondicaoTaxa() + cSemProdutos + TabelaProdutos() +
                                 " pro where pro.bdcodemp = item.bdcodemp and pro.bdchave = item.bdchave and pro.bdordem "
                                 "= item.bdordem))";
  if (Linha().GetALIQICMSFIL() > Currency() && !FAliqICMS.Vazio()) FAliqICMSNovaItem = FAliqICMS;
  AtualizaItensDaLinha(prSet, wCondicao);
}

void TDadosScriptItemLancamento::SetUpdateItemSemCSTPISCOF(bool prValidando) {
  RegistraItensDaLinha();
  TListaSetItem s;
  for (const auto& [c, v] : ListaSetSemCSTPISCOF(prValidando)) s.Add(c, v);
  if (s.Linhas.empty()) return;
  if (!FCodNat.empty()) SetStatusTrocaCFOP({}, {});
  AtualizaItensSemProdutos(s.Linhas);
}

void TDadosScriptItemLancamento::SetUpdateItemSemPISCOF(TDadosScriptRetencaoSer* prRetSer) {
  RegistraItensDaLinha();
  TListaSetItem s;
  if (EhServico()) {
    if (!FVlrPIS.Vazio()) s.Add("item.bdvlrpis", FVlrPIS.Texto());
    if (!FBaseISS.Vazio()) s.Add("item.bdBCISSSER", FBaseISS.Texto());
    if (!FAliqISS.Vazio()) s.Add("item.bdALIQREDISSSER", FAliqISS.Texto());
    if (!FVlrISS.Vazio()) s.Add("item.bdVLRISSSER", FVlrISS.Texto());
    if (!FVlrCofins.Vazio()) s.Add("item.bdvlrcofins", FVlrCofins.Texto());
    if (prRetSer) {
      auto wSobreItem = [](const TTextoSQL& e) {
        TTextoSQL w;
        w << e;
        return TrocaForaDeLiterais(TrocaForaDeLiterais(w, "MOV.", "ITEM."), "mov.", "ITEM.").Texto();
      };
      if (!prRetSer->FALIQIRRFRET.Vazio()) s.Add("item.bdaliqirser", prRetSer->FALIQIRRFRET.Texto());
      if (!prRetSer->FBCIRRFRET.Vazio()) s.Add("item.bdbcirser", wSobreItem(prRetSer->FBCIRRFRET));
      if (!prRetSer->FVALORIRRFRET.Vazio()) s.Add("item.bdvlrirser", wSobreItem(prRetSer->FVALORIRRFRET));
      if (!prRetSer->FCODRECIRRF.Vazio()) s.Add("item.bdcodrec", prRetSer->FCODRECIRRF.Texto());
      if (const std::string N = Trim(prRetSer->FCODNATRENDIRRF.Texto()); !N.empty() && UpperCase(N) != "NULL")
        s.Add("ITEM.BDNATRENDIR", NaturezaRendimentoValida(prRetSer->FCODNATRENDIRRF));
    }
  } else {
    s.Add("item.bdvlrpis", GetSqlValorPISItem());
    s.Add("item.bdvlrcofins", GetSqlValorCofinsItem());
  }
  // An update without SET would be an error: nothing is appended.
  if (s.Linhas.empty()) return;
  AtualizaItensSemProdutos(s.Linhas);
}

// ---- choosing the statements of a row

void TDadosScriptItemLancamento::SetScriptItemLancamentoAcaoItemLanc(TDadosScriptRetencaoSer* prRetSer) {
  FAplicouChave = false;
  auto& l = Linha();
  const bool wEntrada = FTipoLan == tltEntradas;
  FTableName = TabelaItens();
  FSufixo = wEntrada ? "ENT" : (EhServico() ? "SER" : "SAI");
  const int wCSTPIS = wEntrada || EhServico() ? l.GetCODCSTPISENTFIL() : l.GetCODCSTPISSAIFIL();
  const int wCSTCOF = wEntrada || EhServico() ? l.GetCODCSTCOFENTFIL() : l.GetCODCSTCOFSAIFIL();

  if (!FFiltro) FFiltro = std::make_unique<TFiltro>();
  FFiltro->LimparFiltros();
  TFiltro::PreencheFiltroLan(*FFiltro, FTipoLan, l, {}, FTableName);
  TFiltro::PreencheFiltroItens(*FFiltro, FTipoLan, l);

  SetScriptAtualizaValoresFunrural();
  SetScriptAtualizaValoresImpostosSubs();

  const bool wRetSerAltera =
      prRetSer && !(prRetSer->FVALORPISRET.Vazio() && prRetSer->FVALORCOFRET.Vazio() &&
                    prRetSer->FVALORCSLLRET.Vazio() && prRetSer->FVALORIRRFRET.Vazio() &&
                    prRetSer->FVALORINSSRET.Vazio() && prRetSer->FVALORISSRET.Vazio() &&
                    prRetSer->FTIPONATREC.Vazio() && prRetSer->FCODIND_NAT_RET.Vazio());
  const bool wNada =
      FCodNat.empty() && FCodCSTICMS.Vazio() && FAliqICMS.Vazio() && FBaseICMS.Vazio() && FVlrICMS.Vazio() &&
      FAliqST.Vazio() && FBaseST.Vazio() && FVlrST.Vazio() && FBaseIPI.Vazio() && FVlrIPI.Vazio() &&
      FVlrPIS.Vazio() && FVlrCofins.Vazio() && !FZerarVlrContab &&
      ((FVALNTRIBST.Vazio() && FICMSRETENT.Vazio()) || !wEntrada) &&
      ((FBaseISS.Vazio() && FAliqISS.Vazio() && FVlrISS.Vazio() && FIsentasISS.Vazio() && FOutrasISS.Vazio()) ||
       !EhServico()) &&
      FVlrFCPOP.Vazio() && !wRetSerAltera;
  if (wNada) return;
  RegistraItensDaLinha();

  const bool wICMS = !FAliqICMS.Vazio() || !FBaseICMS.Vazio() || !FVlrICMS.Vazio();
  // Services keep no document-register rows of their own: they always take the item path.
  if (!EhServico() && FCodConfICMSSped != 0 && (FCodConfICMSSped < 0 || wCSTPIS > 0 || wCSTCOF > 0)) {
    const struct {
      const char* Tabela;
      const std::vector<int>* Modelos;
    } cFamilias[] = {{"OKA_EMP_TC500", &cModelosC500}, {"OKA_EMP_TD100", &cModelosD100}, {"OKA_EMP_TD500", &cModelosD500}};
    const int wModelo = l.GetMODELO();
    for (const auto& f : cFamilias) {
      std::vector<int> wLista = *f.Modelos;
      if (wModelo > 0) {
        if (FamiliaDoModelo(wModelo) != f.Tabela) continue;
        wLista = {wModelo};
      }
      const std::string wTabela = std::string(f.Tabela) + FSufixo;
      if (wICMS) SetScriptDeleteVariasAliquotasICMS(wTabela, wLista);
      SetUpdateItem(wTabela, wLista);
    }
  } else {
    const Currency wFiltroTaxa = l.GetALIQICMSFIL();
    if ((!FAliqICMS.Vazio() && wFiltroTaxa == Currency()) || !FBaseICMS.Vazio() || !FVlrICMS.Vazio()) {
      // The several-rates rows of the items about to be rewritten go while those items still match.
      if (!EhServico()) SetScriptDeleteVariasAliquotasICMS({}, {});
      if (PrecisaValidacao()) SetUpdateItemSemCSTPISCOF(true);
    } else if (FAliqICMS.Vazio()) {
      if (FAcaoVlrPIS == taoIncluirAlterar || FAcaoVlrPIS == taoZerar || FAcaoVlrCofins == taoIncluirAlterar ||
          FAcaoVlrCofins == taoZerar || (prRetSer && !prRetSer->FVALORIRRFRET.Vazio()))
        SetUpdateItemSemPISCOF(prRetSer);
    } else {
      if (!EhServico()) SetScriptUpdateVariasAliquotasICMS({}, {});
      if (PrecisaValidacao()) SetUpdateItemSemCSTPISCOF(true);
    }
    SetUpdateItemSemCSTPISCOF(false);
  }
  FAplicouChave = true;
}

void TDadosScriptItemLancamento::SetScriptItemLancamentoAcaoMovProd(TDadosScriptRetencaoSer* prRetSer) {
  FAplicouChave = false;
  const bool wEntrada = FTipoLan == tltEntradas;
  const bool wServico = EhServico();
  FTableName = TabelaItens();
  FSufixo = wEntrada ? "ENT" : (wServico ? "SER" : "SAI");
  const bool wRetIR = wServico && prRetSer &&
                      (!prRetSer->FCODRECIRRF.Vazio() || !prRetSer->FALIQIRRFRET.Vazio() ||
                       !prRetSer->FBCIRRFRET.Vazio() || !prRetSer->FVALORIRRFRET.Vazio() ||
                       !prRetSer->FCODNATRENDIRRF.Vazio());
  if (FCodNat.empty() && !FZerarVlrContab && !wRetIR) return;
  SetStatusTrocaCFOP({}, {});

  TListaSetItem s;
  const std::string P = TabelaProdutos();
  if (!FCodNat.empty()) s.Add("item.bdcodnat", std::to_string(StrToInt64Def(FCodNat, 0)));
  if (wServico && prRetSer) {
    // The IRRF withheld of each service item, summed over its own A170 lines.
    auto wSoma = [&](const TTextoSQL& e) {
      return "( select sum(" + e.Texto() + ") from " + P +
             " mov where mov.bdcodemp = item.bdcodemp and mov.bdchave = item.bdchave and mov.bdordem = item.bdordem) ";
    };
    if (!prRetSer->FALIQIRRFRET.Vazio()) s.Add("item.bdaliqirser", prRetSer->FALIQIRRFRET.Texto());
    if (!prRetSer->FBCIRRFRET.Vazio()) s.Add("item.bdbcirser", wSoma(prRetSer->FBCIRRFRET));
    if (!prRetSer->FVALORIRRFRET.Vazio()) s.Add("item.bdvlrirser", wSoma(prRetSer->FVALORIRRFRET));
    if (!prRetSer->FCODRECIRRF.Vazio()) s.Add("item.bdcodrec", prRetSer->FCODRECIRRF.Texto());
    if (const std::string N = Trim(prRetSer->FCODNATRENDIRRF.Texto()); !N.empty() && UpperCase(N) != "NULL")
      s.Add("ITEM.BDNATRENDIR", NaturezaRendimentoValida(prRetSer->FCODNATRENDIRRF));
  }
  if (FAcaoVlrPIS == taoZerar || FAcaoVlrPIS == taoIncluirAlterar) s.Add(" item.bdVLRPIS", GetSqlValorPISItem());
  if (FAcaoVlrCofins == taoZerar || FAcaoVlrCofins == taoIncluirAlterar)
    s.Add(" item.bdVLRCOFINS", GetSqlValorCofinsItem());
  if (FZerarVlrContab) ZeraValorContabil(s, wServico);
  if (s.Linhas.empty()) return;

  auto& l = Linha();
  std::string w = "update " + FTableName + " item set " + Junta(s.Linhas, " , ") +
                  " where item.bdcodemp = " + std::to_string(EmpresaSelecao()) + " " + GetWhereChaveBetween("item") +
                  CondicaoCFOP("item");
  if (const Currency v = l.GetVLRIGUALA(); v > Currency()) {
    w += " and item.bdVLRCONTAB = " + Num(v) + " ";
  } else {
    if (const Currency v = l.GetVLRMENORQUE(); v > Currency()) w += " and item.bdVLRCONTAB < " + Num(v) + " ";
    if (const Currency v = l.GetVLRMAIORQUE(); v > Currency()) w += " and item.bdVLRCONTAB > " + Num(v) + " ";
  }
  w += " and exists (select first 1 lanfil.bdchave from (" + GetSQLConsultaFiltrada() + ") lanfil join " + FTableName +
       " itens on itens.bdcodemp = lanfil.bdcodemp and itens.bdchave = lanfil.bdchave join " + P +
       " prod on (prod.BDCODEMP = ITENS.BDCODEMP and prod.BDCHAVE = ITENS.BDCHAVE and prod.BDORDEM = ITENS.BDORDEM) ";
  std::string c = TextoWhere("itens.");
  CondicoesCabecalho(c, "lanfil", nullptr, true);
  if (wServico) {
    if (TField* f = l.FindField("BDCODATVM"); f && !f->IsNull() && StrToInt64Def(Trim(f->AsString()), 0) > 0)
      Junta(c, "itens.BDCODATVM = " + std::to_string(StrToInt64Def(Trim(f->AsString()), 0)));
  }
  if (const int p = l.GetCODPROD(); p > 0) Junta(c, "prod.BDCODPROD = " + std::to_string(p));
  std::string wLigacao = "lanfil.bdcodemp = item.bdcodemp and lanfil.bdchave = item.bdchave and itens.BDORDEM = item.BDORDEM";
  if (const std::string r = TaxaFiltro(true); !r.empty() && !wServico)
    wLigacao = "((item.bdaliqicms = " + r + ") or (exists(select bdchave from " + P +
               " proaliq where item.bdcodemp = proaliq.bdcodemp and item.bdchave = proaliq.bdchave and item.bdordem = "
               "proaliq.bdordem and proaliq.bdaliqicms = " +
               r + ")) or (exists(select bdchave from " + TabelaVarAliq() +
               " varaliq where item.bdcodemp = varaliq.bdcodemp and item.bdchave = varaliq.bdchave and item.bdordem = "
               "varaliq.bdordem and varaliq.bdaliqicms = " +
               r + "))) and " + wLigacao;
  Junta(c, wLigacao);
  w += c;
  if (!wServico) {
    const int wCSTs[] = {wEntrada ? l.GetCODCSTICMSENTFIL() : l.GetCODCSTICMSSAIFIL(),
                         wEntrada ? l.GetCODCSTIPIENTFIL() : l.GetCODCSTIPISAIFIL(),
                         wEntrada ? l.GetCODCSTPISENTFIL() : l.GetCODCSTPISSAIFIL(),
                         wEntrada ? l.GetCODCSTCOFENTFIL() : l.GetCODCSTCOFSAIFIL()};
    const char* cColunas[] = {" and prod.BDCODCSTICMS = ", " and prod.BDCODCSTIPI = ", " and prod.BDCODCSTPIS = ",
                              " and prod.BDCODCSTCOF = "};
    for (int i = 0; i < 4; ++i)
      if (wCSTs[i] > 0) w += cColunas[i] + std::to_string(wCSTs[i]) + " ";
    if (Verdadeiro(l, "BDFILTRAF11NCM") || (!l.FindField("BDFILTRAF11NCM") && l.GetNCMPROD() <= 0)) {
      TTextoSQL n("select count(*) from OKA_BASE_TPLANOACOESTROCA_NCM where BDCODPLATROCA = ");
      n << l.GetCODPLATROCA() << " and BDCHAVE = " << l.GetCHAVE();
      if (l.Conexao().ValorSQL(n.Texto()).AsInteger() > 0) {
        w += " and prod.BDCODPROD in (SELECT np.bdCODPROD FROM TMP_OKA_TPLANOTROCA_NCM_PROD np WHERE np.bdCODPLATROCA = " +
             std::to_string(l.GetCODPLATROCA()) + " AND np.bdCHAVE = " + std::to_string(l.GetCHAVE());
        if (const int t = l.GetCODTIPI(); t > 0) w += " and np.bdcodtipi = " + std::to_string(t);
        w += ") ";
      }
    }
    if (const int wCest = l.GetCODCEST(); wCest > 0)
      w += " AND cast(prod.BDCODPROD as varchar(60)) IN (SELECT v.BDCODPROD FROM TCADPRO_VINC v WHERE v.BDCODEMP = " +
           std::to_string(EmpresaSelecao()) + " AND v.BDCODCEST = " + std::to_string(wCest) + ") ";
  }
  w += ")";
  FAplicouChave = true;
  Adiciona(w);
}

// ---- CFOP-exchange status rows

void TDadosScriptItemLancamento::SetStatusTrocaCFOP(const std::string& prTableNameSped,
                                                    const std::vector<int>& prModelos) {
  // Without a new nature no CFOP changes: nothing to record (an empty "to" would record an exchange
  // that did not happen).
  if (!FStatus || FCodNat.empty()) return;
  auto& l = Linha();
  const std::string D = FCodNat.substr(0, FCodNat.empty() ? 0 : 1);
  const int wCfop = GetCFOPFiltro();
  bool wRegistra = wCfop > 0 && std::to_string(wCfop).substr(0, 1) != D;
  if (!wRegistra) {
    // The natures listed on the row: one of another first digit is enough.
    TTextoSQL q("select n.BDCODNAT from OKA_BASE_TPLANOACOESTROCACFOPS n where n.BDCODPLATROCA = ");
    q << l.GetCODPLATROCA() << " and n.BDCHAVE = " << l.GetCHAVE();
    TSQLMGRDoPool m;
    m->CommandText(q.Texto(), eaOpen);
    for (m->First(); !m->Eof() && !wRegistra; m->Next())
      wRegistra = m->Fields(0).AsString().substr(0, 1) != D;
  }
  if (!wRegistra) return;

  // The entries of the matched lines (the selection over the header, alias MOV).
  const bool wEntrada = FTipoLan == tltEntradas;
  std::string c;
  if (FItensRegistrados) {
    c = " (MOV.bdcodemp = " + std::to_string(EmpresaSelecao()) + ") and exists (select 1 from " + FTableName +
        " item where item.bdcodemp = MOV.bdcodemp and item.bdchave = MOV.bdchave and " + ItemDaLinha("item") +
        RestricaoRegistro(prTableNameSped, prModelos) + ")";
  } else {
  c = " (bdcodemp = " + std::to_string(EmpresaSelecao()) + ") and bdchave in (select item.bdchave from " +
                  FTableName + " item ";
  if (!prTableNameSped.empty()) {
    c += " join " + Id(prTableNameSped) + " sped on (sped.bdcodemp = item.bdcodemp and sped.bdchave = item.bdchave) ";
    if (const int p = wEntrada ? l.GetCODCSTPISENTFIL() : l.GetCODCSTPISSAIFIL(); p > 0)
      c += " and sped.bdcodcstpis = " + std::to_string(p);
    if (const int p = wEntrada ? l.GetCODCSTCOFENTFIL() : l.GetCODCSTCOFSAIFIL(); p > 0)
      c += " and sped.bdcodcstcof = " + std::to_string(p);
  }
  c += " where " + CondicaoItens(true);
  if (!prModelos.empty())
    c += " and exists (select 1 from " + TabelaCabecalho() +
         " m where m.bdcodemp = item.bdcodemp and m.bdchave = item.bdchave and m.bdmodelo in (" + Modelos(prModelos) +
         "))";
  c += ")";
  }
  // The status manager writes the two statements over a marked condition, which then takes the
  // selection (program text and typed values, as every statement of this builder).
  TStringList wScript;
  FStatus->GetScriptInsert(wScript, wCfop > 0 ? std::to_string(wCfop) : "0", FCodNat,
                           TTextoSQL("1 = 1 /*SelecaoTrocaCFOP*/"), 4, 0, 0);
  for (int i = 0; i < wScript.Count(); ++i) {
    std::string w = wScript[i];
    const std::string cMarca = "/*SelecaoTrocaCFOP*/";
    for (size_t p = w.find(cMarca); p != std::string::npos; p = w.find(cMarca, p + c.size()))
      w.replace(p, cMarca.size(), " and " + c);
    Adiciona(w);
  }
}

// ---- several-rates rows and SP substitute tax


void TDadosScriptItemLancamento::SetScriptDeleteVariasAliquotasICMS(const std::string& prTableNameSped,
                                                                    const std::vector<int>& prModelos) {
  if (EhServico()) return;
  RegistraItensDaLinha();
  Adiciona("delete from " + TabelaVarAliq() + " va where va.bdcodemp = " + std::to_string(EmpresaSelecao()) +
           " and exists (select 1 from " + TabelaItens() + " item where item.bdcodemp = va.bdcodemp and item.bdchave = "
           "va.bdchave and item.bdordem = va.bdordem and " +
           ItensReescritos(prTableNameSped, prModelos) + ")");
}

void TDadosScriptItemLancamento::SetScriptUpdateVariasAliquotasICMS(const std::string& prTableNameSped,
                                                                    const std::vector<int>& prModelos) {
  if (EhServico() || FAliqICMS.Vazio()) return;
  RegistraItensDaLinha();
  std::string w = "update " + TabelaVarAliq() + " va set va.bdaliqicms = " + FAliqICMS.Texto() +
                  " where va.bdcodemp = " + std::to_string(EmpresaSelecao()) + " and exists (select 1 from " +
                  TabelaItens() +
                  " item where item.bdcodemp = va.bdcodemp and item.bdchave = va.bdchave and item.bdordem = va.bdordem "
                  "and " +
                  ItensReescritos(prTableNameSped, prModelos) + ")";
  if (const Currency r = Linha().GetALIQICMSFIL(); r > Currency()) w += " and (va.bdaliqicms = " + Num(r) + ") ";
  Adiciona(w);
}

std::string TDadosScriptItemLancamento::RestricaoRegistro(const std::string& prTableNameSped,
                                                          const std::vector<int>& prModelos) const {
  auto& l = Linha();
  const bool wEntrada = FTipoLan == tltEntradas;
  std::string w;
  if (!prModelos.empty())
    w += " and exists (select 1 from " + TabelaCabecalho() +
         " m where m.bdcodemp = item.bdcodemp and m.bdchave = item.bdchave and m.bdmodelo in (" + Modelos(prModelos) +
         "))";
  if (!prTableNameSped.empty()) {
    std::string c;
    if (const int p = wEntrada ? l.GetCODCSTPISENTFIL() : l.GetCODCSTPISSAIFIL(); p > 0)
      c += " and sped.bdcodcstpis = " + std::to_string(p);
    if (const int p = wEntrada ? l.GetCODCSTCOFENTFIL() : l.GetCODCSTCOFSAIFIL(); p > 0)
      c += " and sped.bdcodcstcof = " + std::to_string(p);
    // Without a CST filter the register row is not required (it is joined, not demanded).
    if (!c.empty())
      w += " and exists (select 1 from " + Id(prTableNameSped) +
           " sped where sped.bdcodemp = item.bdcodemp and sped.bdchave = item.bdchave" + c + ")";
  }
  return w;
}

std::string TDadosScriptItemLancamento::ItensReescritos(const std::string& prTableNameSped,
                                                        const std::vector<int>& prModelos) const {
  return ItemDaLinha("item") + cSemProdutos + TabelaProdutos() +
         " pro where pro.bdcodemp = item.bdcodemp and pro.bdchave = item.bdchave and pro.bdordem = item.bdordem))" +
         RestricaoRegistro(prTableNameSped, prModelos);
}

void TDadosScriptItemLancamento::SetScriptAtualizaValoresImpostosSubs() {
  if (!FZerarIMPSP || EhServico()) return;
  RegistraItensDaLinha();
  const bool wEntrada = FTipoLan == tltEntradas;
  Adiciona(std::string(" UPDATE ") + (wEntrada ? "OKA_EMP_TMOVENTIMPRETSP" : "OKA_EMP_TMOVSAIIMPRETSP") +
           " I  SET BDIMPSUBSTITUTO = 0, BDIMPSUBSTITUIDO = 0  WHERE I.BDCODEMP = " + std::to_string(EmpresaSelecao()) +
           " and " + ItemDaLinha("I"));
}

// ---- auxiliary rows of a nature change

int TDadosScriptItemLancamento::GetDifAliqEmpresa(int prCodEmp, int prRef) {
  TTextoSQL w("select first 1 coalesce(BDTIPODIF, 2) BDTIPODIF, BDREFEMP FROM OKA_BASE_TEMPPARINTEG WHERE BDCODEMP = ");
  w << prCodEmp << " and BDREFEMP <= " << prRef << " order by BDREFEMP desc";
  TSQLMGRDoPool m;
  m->CommandText(w.Texto(), eaOpen);
  if (m->IsEmpty() || m->Fields(0).IsNull()) return 2;
  return m->Fields(0).AsInteger();
}

void TDadosScriptItemLancamento::ExcluirLancamentosAuxiliares(const std::string& prSufixoLan) {
  if (FCodNat.empty()) return;
  const int64_t wNat = StrToInt64Def(FCodNat, 0);
  const bool wDif = prSufixoLan == "DIF";
  {
    TTextoSQL w("SELECT BDANTICMS,BDLANDIFALIQNAT FROM OKA_BASE_TNATOP WHERE BDCODNAT = ");
    w << wNat;
    TSQLMGRDoPool m;
    m->CommandText(w.Texto(), eaOpen);
    if (!m->IsEmpty() && UpperCase(Trim(m->Fields(wDif ? 1 : 0).AsString())) == "TRUE") return;
  }
  // Only entries and exits keep these rows; exits keep no anticipation rows.
  if (FTipoLan != tltEntradas && FTipoLan != tltSaidas) return;
  if (!wDif && FTipoLan != tltEntradas) return;
  const bool wEntrada = FTipoLan == tltEntradas;
  std::vector<std::string> wTabelas;
  if (wDif) {
    int M = -1;
    const int wRef = FDataIni ? FDataIni->GetData_AnoMesBD() : 0;
    const int wTipo = GetDifAliqEmpresa(EmpresaCampoInteiro("BDCODEMP") ? EmpresaCampoInteiro("BDCODEMP") : EmpresaSelecao(), wRef);
    if (wTipo != 2) {
      M = wTipo;
    } else {
      TTextoSQL w("SELECT BDDIFALIQPOR FROM TUF WHERE BDCODUF = ");
      w << EmpresaCampoInteiro("BDCODUF");
      TSQLMGRDoPool m;
      m->CommandText(w.Texto(), eaOpen);
      if (!m->IsEmpty() && !m->Fields(0).IsNull()) M = m->Fields(0).AsInteger();
    }
    if (M == 0) wTabelas.push_back(wEntrada ? "OKA_EMP_TMOVENTDIFPR" : "OKA_EMP_TMOVSAIDIFPR");
    else if (M == 1) wTabelas.push_back(wEntrada ? "OKA_EMP_TMOVENTDIFALIQ" : "OKA_EMP_TMOVSAIDIFALIQ");
    if (wEntrada) wTabelas.push_back("TOL_OKA_EMP_TMOVENTOCO_GIASP");
  } else {
    wTabelas.push_back(EmpresaCampoInteiro("bdANTECIPICMS") != 0 ? "OKA_EMP_TMOVENTANTIMP" : "OKA_EMP_TMOVENTANTPR");
  }
  const std::string wItens = wEntrada ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSAIITENS";
  for (const std::string& T : wTabelas) {
    if (FItensRegistrados) {
      // The entries of the lines the row matched (they carry the new nature once the row's item
      // statements ran, whatever the order the run keeps them in).
      Adiciona("delete from " + T + " LAN where LAN.bdcodemp = " + std::to_string(EmpresaSelecao()) + " and " +
               LancamentoDaLinha("LAN", "BDCHAVE"));
      continue;
    }
    std::string w = "delete from " + T + " LAN where LAN.bdcodemp = " + std::to_string(EmpresaSelecao()) + " " +
                    GetWhereChaveBetween("LAN") + " and LAN.bdchave in (select lanfil.bdchave from (" +
                    GetSQLConsultaFiltrada() + ") lanfil join " + wItens +
                    " itens on (itens.bdcodemp = lanfil.bdcodemp and itens.bdchave = lanfil.bdchave) ";
    if (T == "TOL_OKA_EMP_TMOVENTOCO_GIASP")
      w += "JOIN OKA_BASE_TNATOP nat ON(nat.bdCODNAT = itens.bdCODNAT and nat.bdLANDIFALIQNAT <> 'TRUE') ";
    std::string c = TextoWhere("itens.");
    Junta(c, "lanfil.bdcodemp = " + std::to_string(EmpresaSelecao()));
    CondicoesCabecalho(c, "lanfil", nullptr, false);
    Junta(c, GetSQLCFOPFiltroF11(static_cast<int>(wNat), FDAONatOpe, "itens", false));
    w += c;
    if (const Currency r = Linha().GetALIQICMSFIL(); r > Currency())
      w += " and ((itens.bdaliqicms = " + Num(r) + ") or (exists(select bdchave from " +
           std::string(wEntrada ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TMOVPROSAI") +
           " varaliq where itens.bdcodemp = varaliq.bdcodemp and itens.bdchave = varaliq.bdchave and itens.bdordem = "
           "varaliq.bdordem and varaliq.bdaliqicms = " +
           Num(r) + "))) ";
    Adiciona(w + ")");
  }
}

void TDadosScriptItemLancamento::SetBasesSimplesNacional(bool prAcaoItemLanc) {
  using namespace DadosScriptItemLancamentoScripts_;
  // Only a company enrolled in Simples Nacional (federal classification 1 or 2) keeps base rows: one
  // of classification 3, or none, has nothing to rebuild and no configuration to miss.
  const int wEnquadramento = EmpresaCampoInteiro("BDCODENQFED");
  if (FCodNat.empty() || (wEnquadramento != 1 && wEnquadramento != 2)) return;
  // Only entries and exits keep Simples Nacional base rows per item.
  if (FTipoLan != tltEntradas && FTipoLan != tltSaidas) return;
  const bool wEntrada = FTipoLan == tltEntradas;
  if (!FDadosScriptSimplesNacional) FDadosScriptSimplesNacional = new TDadosScriptSimplesNacional(this, FDAOEmpresaSQL);
  TDadosScriptSimplesNacional& b = *FDadosScriptSimplesNacional;
  // The run's inputs as this builder holds them (plan row, selection, key range, lists, filters).
  static_cast<TEntradasPlanoTroca&>(b) = static_cast<const TEntradasPlanoTroca&>(*this);
  b.SetDAONatOpe(FDAONatOpe);
  b.SetParametroTroca(FParametroTroca);
  b.SetListaSqlTroca(FListaSqlTroca);
  b.SetWhereSql(FWhereSql);
  b.SetStatus(FStatus);
  b.SetTableName(wEntrada ? "OKA_EMP_TMOVENTSN" : "OKA_EMP_TMOVSAISN");
  b.Inicializa();
  b.SetAcaoItemLanc(prAcaoItemLanc);
  b.SetChaveTroca(FChaveTroca);
  b.SetCodNat(FCodNat);
  if (!b.ConfiguraSimplesNacional()) return;

  auto& l = Linha();
  const int wCSTPIS = wEntrada ? l.GetCODCSTPISENTFIL() : l.GetCODCSTPISSAIFIL();
  const int wCSTCOF = wEntrada ? l.GetCODCSTCOFENTFIL() : l.GetCODCSTCOFSAIFIL();
  const std::string wSufixo = wEntrada ? "ENT" : "SAI";
  const int wModelo = l.GetMODELO();
  auto wBases = [&](const std::string& prTabela, const std::string& prModelos) {
    b.ExcluirBasesSN(prTabela, prModelos);
    b.SetScriptSimplesNacional(prTabela, prModelos);
  };
  if (prAcaoItemLanc && FCodConfICMSSped != 0 && (FCodConfICMSSped < 0 || wCSTPIS > 0 || wCSTCOF > 0)) {
    // The register families; the Simples Nacional list without a model filter leaves 66 out.
    if (wModelo <= 0) {
      wBases("OKA_EMP_TC500" + wSufixo, "6,28,29");
      wBases("OKA_EMP_TD100" + wSufixo, "7,8,9,10,26,27,57,67,63");
      wBases("OKA_EMP_TD500" + wSufixo, "21,22");
    } else if (const std::string f = wModelo == 66 ? std::string("OKA_EMP_TC500") : FamiliaDoModelo(wModelo);
               !f.empty()) {
      wBases(f + wSufixo, std::to_string(wModelo));
    }
  } else {
    wBases({}, wModelo > 0 ? std::to_string(wModelo) : std::string());
  }
}

void TDadosScriptItemLancamento::SetScriptLancaPlanoCCAutomatico(TComponent* prOwner) {
  // A payment condition of the row: above 0 (-1 when the row sets none).
  if (!FPossuiCCAuto || (FCodNat.empty() && FCondPgto <= 0)) return;
  std::string wMov, wItens, wProdutos;
  switch (FTipoLan) {
    case tltEntradas: wMov = "ENT", wItens = "OKA_EMP_TMOVENTITENS", wProdutos = "OKA_EMP_TMOVPROENT"; break;
    case tltSaidas: wMov = "SAI", wItens = "OKA_EMP_TMOVSAIITENS", wProdutos = "OKA_EMP_TMOVPROSAI"; break;
    case tltServicos:
    case tltServEmi:
    case tltServRec: wMov = "SER", wItens = "OKA_EMP_TMOVSERITENS"; break;
    default: return;
  }
  SetScriptPlanoCCAutoLinhas(prOwner, FListaSqlTroca, wMov, wItens, wProdutos, FWhereSql, FCodNat, "ITENS",
                             FDAONatOpe);
}

// ---- entries of the new nature (apportionment key selection)

void TDadosScriptItemLancamento::ComplementaSqlUpdateRateioOnline(TDAOFactory* prSql,
                                                                  const std::string& prTableNameSped,
                                                                  const std::string& prModelo) {
  using namespace DadosScriptItemLancamentoScripts_;
  if (!FSLSql) return;
  auto& l = Linha();
  // The nature the items now carry: the row's new one, else the current line's.
  int wNat = 0;
  if (!FCodNat.empty())
    wNat = StrToIntDef(Trim(FCodNat), 0);
  else if (prSql)
    wNat = TDAOFactory::CampoInteiro(prSql, "bdcodnat");
  const std::vector<int> wModelos = ModelosDaLista(prModelo);
  // The register's CST filters of the direction: entries, exits, and for services the side of the
  // line (issued: exits, received: entries).
  const int wTipoItem = FParametroTroca ? FParametroTroca->GetiTIPOLAN() : 0;
  const bool wFiltroEntrada = FTipoLan == tltEntradas || (EhServico() && wTipoItem == 6);
  const bool wFiltroSaida = FTipoLan == tltSaidas || (EhServico() && wTipoItem == 5);
  std::string c = "itens.bdcodnat = " + std::to_string(wNat) + " and lan.bdcodemp = " + std::to_string(EmpresaSelecao()) +
                  " " + GetWhereChaveBetween("lan");
  CondicoesCabecalho(c, "lan", &wModelos, false);
  std::string wJuntas;
  if (!prTableNameSped.empty() && (wFiltroEntrada || wFiltroSaida)) {
    const int wPIS = wFiltroEntrada ? l.GetCODCSTPISENTFIL() : l.GetCODCSTPISSAIFIL();
    const int wCOF = wFiltroEntrada ? l.GetCODCSTCOFENTFIL() : l.GetCODCSTCOFSAIFIL();
    wJuntas = " join " + Id(prTableNameSped) + " sped on (sped.bdcodemp = lan.bdcodemp and sped.bdchave = lan.bdchave) ";
    if (wPIS > 0) c += " and sped.bdcodcstpis = " + std::to_string(wPIS);
    if (wCOF > 0) c += " and sped.bdcodcstcof = " + std::to_string(wCOF);
  }
  if (const Currency r = l.GetALIQICMSFIL(); r > Currency() && !EhServico())
    c += " and ((itens.bdaliqicms = " + Num(r) + ") or (exists(select bdchave from " + TabelaVarAliq() +
         " varaliq where itens.bdcodemp = varaliq.bdcodemp and itens.bdchave = varaliq.bdchave and itens.bdordem = "
         "varaliq.bdordem and varaliq.bdaliqicms = " + Num(r) + "))) ";
  c += " and exists( select 1 from (" + GetSQLConsultaFiltrada() +
       ") lanfil where lanfil.bdcodemp = lan.bdcodemp and lanfil.bdchave = lan.bdchave) ";
  FSLSql->Add("select lan.bdchave from ");
  FSLSql->Add("( ");
  FSLSql->Add("select distinct lan.bdchave from " + TabelaCabecalho() + " lan join " + TabelaItens() +
              " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave) " +
              GetJoinsParticipante("lan") + wJuntas + " where " + c);
  FSLSql->Add(") lan ");
}

// ---- tax totals by payment condition

std::string TDadosScriptItemLancamento::GetIntNull(int prValor) {
  return prValor == 0 ? " NULL " : std::to_string(prValor);
}

std::string TDadosScriptItemLancamento::GetSQLNotasPgto(const std::string& prTableNameSped,
                                                        const std::string& prModelo) const {
  return NotasPgto(false, prTableNameSped, prModelo);
}

std::string TDadosScriptItemLancamento::GetSQLNotasPgtoSer(const std::string& /*prTableNameSped*/,
                                                           const std::string& prModelo) const {
  return NotasPgto(true, {}, prModelo);
}

std::string TDadosScriptItemLancamento::NotasPgto(bool prServico, const std::string& prTableNameSped,
                                                  const std::string& prModelo) const {
  using namespace DadosScriptItemLancamentoScripts_;
  auto& l = Linha();
  const bool wEntrada = FTipoLan == tltEntradas;
  const std::string wCab = prServico ? "OKA_EMP_TMOVSER" : (wEntrada ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI");
  const std::string wItens =
      prServico ? "OKA_EMP_TMOVSERITENS" : (wEntrada ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSAIITENS");
  const std::string wPro = prServico ? "OKA_EMP_TA170" : (wEntrada ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TMOVPROSAI");
  const std::vector<int> wModelos = ModelosDaLista(prModelo);
  const int wCSTPIS = wEntrada ? l.GetCODCSTPISENTFIL() : l.GetCODCSTPISSAIFIL();
  const int wCSTCOF = wEntrada ? l.GetCODCSTCOFENTFIL() : l.GetCODCSTCOFSAIFIL();
  const bool wRegistro = !prServico && !prTableNameSped.empty();
  const int wCfop = GetCFOPFiltro();
  // The run's selection: over the entries of the inner selection (H) and over lanfil (W).
  const std::string H =
      TrocaForaDeLiterais(WhereComoAnd(FWhereSql), TTextoSQL::TTrecho("lanfil."), TTextoSQL::TTrecho("lanaux."))
          .Texto();
  TTextoSQL wSelecao = FWhereSql;
  for (TTextoSQL::TTrecho t : {TTextoSQL::TTrecho("entitens."), TTextoSQL::TTrecho("saiitens."),
                               TTextoSQL::TTrecho("seritens.")})
    wSelecao = TrocaForaDeLiterais(wSelecao, t, TTextoSQL::TTrecho("itens."));
  const std::string W = WhereComoAnd(wSelecao).Texto();

  std::string w = "select lan.bdcodemp, coalesce(lan.BDCONDPGTO, 0) BDCONDPGTO, itens.bdcodnat, nat.bdclassificacao, ";
  if (!prServico)
    w += "SUM(coalesce(itens.bdvlricms,0)) bdvlricms, SUM(coalesce(itens.bdvlrst,0)) bdvlrst, "
         "SUM(coalesce(itens.bdvlripi,0)) bdvlripi,";
  w += "SUM(coalesce(itens.bdvlrpis,0)) bdvlrpis,SUM(coalesce(itens.bdvlrcofins,0)) bdvlrcofins from ";
  // Each selected entry once (an entry of several items is not counted once per item).
  w += "(select distinct lanaux.BDCODEMP, lanaux.BDCHAVE, lanaux.BDCONDPGTO from ";
  std::string c = "lanaux.bdcodemp = " + std::to_string(EmpresaSelecao()) + " " + GetWhereChaveBetween("lanaux") + H;
  CondicoesCabecalho(c, "lanaux", &wModelos, false);
  w += "(select distinct lanaux.BDCODEMP, lanaux.BDCHAVE, lanaux.BDCONDPGTO from " + wCab + " lanaux join " + wItens +
       " itens on (lanaux.bdcodemp = itens.bdcodemp and lanaux.bdchave = itens.bdchave) " +
       GetJoinsParticipante("lanaux") + " where " + c + ") lanaux ";
  if (wRegistro) {
    w += "join " + Id(prTableNameSped) + " sped on (sped.bdcodemp = lanaux.bdcodemp and sped.bdchave = lanaux.bdchave) ";
    std::string r;
    if (wCSTPIS > 0) Junta(r, "sped.bdcodcstpis = " + std::to_string(wCSTPIS));
    if (wCSTCOF > 0) Junta(r, "sped.bdcodcstcof = " + std::to_string(wCSTCOF));
    w += r + " ";
  }
  w += ") lan join " + wItens + " itens on (lan.bdcodemp = itens.bdcodemp and lan.bdchave = itens.bdchave) " +
       "join OKA_BASE_TNATOP nat on (itens.bdcodnat = nat.bdcodnat) where ";
  if (prServico) {
    if (const std::string n = CondicaoCFOP("itens"); !n.empty()) w += n.substr(5) + " and ";
  } else if (wCfop > 0) {
    // The classification of the filtered CFOP, read by the statement itself.
    w += "nat.bdclassificacao = (select x.bdclassificacao from OKA_BASE_TNATOP x where x.bdcodnat = " +
         std::to_string(wCfop) + ") and ";
  }
  w += "exists (select first 1 lanfil.bdchave from (" + GetSQLConsultaFiltrada() + ") lanfil ";
  const bool wNatNoFiltro = UpperCase(W).find("BDCODNAT") != std::string::npos;
  const bool wJuntaItens = prServico ? (wCfop > 0 || TemFiltroCFOP() || wNatNoFiltro || InteiroOu(l, "BDCODATVM", 0) > 0)
                                     : (wCfop > 0 || (!TemFiltroCFOP() && wNatNoFiltro));
  if (wJuntaItens)
    w += "join " + wItens + " itens on itens.bdcodemp = lanfil.bdcodemp and itens.bdchave = lanfil.bdchave ";
  if (wRegistro && (wCSTPIS > 0 || wCSTCOF > 0))
    w += "join " + Id(prTableNameSped) + " sped on (sped.bdcodemp = lanfil.bdcodemp and sped.bdchave = lanfil.bdchave) ";
  w += GetJoinsParticipante("lanfil");
  w += " where lanfil.bdcodemp = lan.bdcodemp and lanfil.bdchave = lan.bdchave " + CondicaoCFOP("itens");
  if (wRegistro && wCSTPIS > 0) w += " and sped.bdcodcstpis = " + std::to_string(wCSTPIS);
  if (wRegistro && wCSTCOF > 0) w += " and sped.bdcodcstcof = " + std::to_string(wCSTCOF);
  if (const std::string e = l.GetESPECIE(); !e.empty()) w += " and upper(lanfil.bdespecie) = " + Lit(UpperCase(e));
  if (prServico)
    if (const int a = InteiroOu(l, "BDCODATVM", 0); a > 0) w += " and itens.BDCODATVM = " + std::to_string(a);
  if (const std::string s = l.GetSERIE(); !s.empty()) w += " and upper(lanfil.bdserie) = " + Lit(UpperCase(s));
  if (const std::string p = CondicaoParticipante("lanfil"); !p.empty()) w += " and " + p;
  if (const int cf = InteiroOu(l, "BDCONSUFINALFIL", -1); cf >= 0 && !prServico && !EhServico())
    w += " and lanfil.BDCONSUFINAL = " + std::to_string(cf);
  if (!wModelos.empty()) w += " and lanfil.bdmodelo in (" + Modelos(wModelos) + ")";
  w += " " + W + " ";
  if (const Currency r = l.GetALIQICMSFIL(); r > Currency() && !prServico)
    w += "and ((itens.bdaliqicms = " + Num(r) + ") or (exists(select bdchave from " + wPro +
         " varaliq where itens.bdcodemp = varaliq.bdcodemp and itens.bdchave = varaliq.bdchave and itens.bdordem = "
         "varaliq.bdordem and varaliq.bdaliqicms = " + Num(r) + "))) ";
  w += ") group by lan.bdcodemp, coalesce(lan.BDCONDPGTO, 0), itens.bdcodnat, nat.bdclassificacao ";
  return w;
}

// ---- Funrural rows

std::string TDadosScriptItemLancamento::CondicaoFunrural(const std::string& prColunaChave, bool prZerados,
                                                         bool prAgora) const {
  const bool wEntrada = FTipoLan == tltEntradas;
  std::string w = " where rural.BDCODEMP = " + std::to_string(EmpresaSelecao()) + " ";
  if (prZerados) {
    w += " and rural.BDVLRFUNRURAL = 0 and rural.BDALIQFUNRURAL = 0 and rural.BDALIQGILRAT = 0 and rural.BDVLRGILRAT = 0 ";
    if (wEntrada)
      w += " and rural.BDROYALTIES = 0 and rural.BDCODAQUIRUR is null and rural.BDALIQFPAS = 0 and rural.BDVLRFPAS = 0 ";
    else
      w += " and rural.BDORDEMINDCOM is null and rural.BDALIQSENAR = 0 and rural.BDVLRSENAR = 0 ";
  }
  if (prAgora)
    return w + " and exists (select 1 from " + TabelaItens() +
           " item where item.BDCODEMP = rural.BDCODEMP and item.BDCHAVE = rural." + Id(prColunaChave) + " and " +
           CondicaoItens(true) + ") ";
  return w + " and " + LancamentoDaLinha("rural", prColunaChave);
}

void TDadosScriptItemLancamento::SetScriptAtualizaValoresFunrural() {
  if (FTipoLan != tltEntradas && FTipoLan != tltSaidas) return;
  if (FFiltrosTelaTroca && !TFiltrosTelaTroca::Marcada(FFiltrosTelaTroca->EditckFunrural())) return;
  auto& l = Linha();
  const bool wEntrada = FTipoLan == tltEntradas;
  const Currency wTaxas[3] = {MoedaDe(l, "BDALIQFUNRURALACAO"), MoedaDe(l, "BDALIQFPASACAO"),
                              MoedaDe(l, "BDALIQGILRATACAO")};
  const int wAcoes[3] = {InteiroOu(l, "BDALIQFUNRURAL", 0), InteiroOu(l, "BDALIQFPAS", 0), InteiroOu(l, "BDALIQGILRAT", 0)};
  const int wCodigo = InteiroOu(l, wEntrada ? "BDCODAQUIRURACAO" : "BDORDEMINDCOM", -1);
  if (wTaxas[0] == Currency() && wTaxas[1] == Currency() && wTaxas[2] == Currency() && wCodigo < 0) return;

  const std::string F = wEntrada ? "OKA_EMP_TMOVENTFUNRURAL" : "OKA_EMP_TMOVSAIFUNRURAL";
  const std::string H = wEntrada ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
  const char* cValor[3] = {"BDVLRFUNRURAL", wEntrada ? "BDVLRFPAS" : "BDVLRSENAR", "BDVLRGILRAT"};
  const char* cTaxa[3] = {"BDALIQFUNRURAL", wEntrada ? "BDALIQFPAS" : "BDALIQSENAR", "BDALIQGILRAT"};
  const std::string cCodigo = wEntrada ? "BDCODAQUIRUR" : "BDORDEMINDCOM";
  RegistraItensDaLinha();
  const std::string wCondicao = CondicaoFunrural("BDCHAVE", false);

  if (Verdadeiro(l, "BDATLNFCOMFUNRURACAO")) {
    Adiciona("delete from " + F + " rural " + CondicaoFunrural("BDCHAVE", true) + ";");
  } else {
    if (wEntrada && FInconsistencias) {
      TSQLMGRDoPool m;
      m->CommandText("SELECT first 1 tol.BDCHAVEYK FROM ( SELECT * FROM TOL_OKA_EMP_TMOVENTRURAL rural " +
                         CondicaoFunrural("BDCHAVEYK", false, true) +
                         " ) tol JOIN HDWF_EMP_TNFPRODRURAL notas ON ( notas.BDCODEMP = tol.BDCODEMP AND notas.BDCHAVE = "
                         "tol.BDCHAVERH ) JOIN HDWF_EMP_TNFRURAL_ITENS gps ON ( gps.BDCODEMP = notas.BDCODEMP AND "
                         "gps.BDCHAVE = notas.BDCHAVE ) ",
                     eaOpen);
      if (!m->IsEmpty())
        FInconsistencias->Add_Erro("Existem lançamentos que já possuem GPS gerada na Folha e não podem ser modificados!");
    }
    std::vector<std::string> s;
    for (int i = 0; i < 3; ++i) {
      if (wAcoes[i] == 1) {
        s.push_back(std::string("rural.") + cValor[i] + " = 0, rural." + cTaxa[i] + " = 0");
      } else if (wAcoes[i] == 2 && wTaxas[i] > Currency()) {
        s.push_back(std::string("rural.") + cValor[i] +
                    " = (Select TRUNC(BDVALOR, 2) AS BDVALOR from Truncar(((select e.BDVALORNOTA from " + H +
                    " e where e.BDCODEMP = rural.BDCODEMP and e.BDCHAVE = rural.BDCHAVE) * " + Num(wTaxas[i]) +
                    "/100), 2)), rural." + cTaxa[i] + " = " + Num(wTaxas[i]));
      }
    }
    if (wCodigo >= 0) s.push_back("rural." + cCodigo + " = " + std::to_string(wCodigo));
    // Only for incoming entries the value base follows the note; an exit update with nothing to set
    // is not appended.
    if (wEntrada)
      s.push_back("RURAL.BDVLRBC = (select e.BDVALORNOTA from " + H +
                  " e where e.BDCODEMP = rural.BDCODEMP and e.BDCHAVE = rural.BDCHAVE)");
    if (!s.empty()) Adiciona("update " + F + " rural  set " + Junta(s, ", ") + wCondicao + ";");
    Adiciona("delete from " + F + " rural " + wCondicao + " and (rural." + cTaxa[0] + " = 0) and (rural." + cTaxa[1] +
             " = 0) and (rural." + cTaxa[2] + " = 0) ;");
  }

  // Missing rows of the matched entries: in the table and in the import session.
  std::string T[3];
  for (int i = 0; i < 3; ++i)
    T[i] = wAcoes[i] == 1 || (wAcoes[i] == 2 && wTaxas[i] > Currency()) ? Num(wTaxas[i]) : std::string("fun.") + cTaxa[i];
  const std::string K = wCodigo >= 0 ? std::to_string(wCodigo) : "fun." + cCodigo;
  auto V = [](const std::string& r) {
    return "(Select TRUNC(BDVALOR, 2) AS BDVALOR from Truncar((rural.BDVALORNOTA * " + r + " / 100), 2)), " + r;
  };
  const std::string wValores = V(T[0]) + (wEntrada ? ", fun.bdROYALTIES " : "") + "       ," + V(T[1]) + "       ," +
                               V(T[2]) + "       ," + K;
  const std::string wColunas = wEntrada ? "BDVLRFUNRURAL, BDALIQFUNRURAL, BDROYALTIES, BDVLRFPAS, BDALIQFPAS, BDVLRGILRAT, "
                                          "BDALIQGILRAT, BDCODAQUIRUR"
                                        : "BDVLRFUNRURAL, BDALIQFUNRURAL,  BDVLRSENAR, BDALIQSENAR, BDVLRGILRAT, "
                                          "BDALIQGILRAT, BDORDEMINDCOM";
  std::string wOrigem = " from " + H + " rural ";
  if (wEntrada) wOrigem += " left outer join VW_TTERCEIRO ter on (ter.BDCODTER = rural.BDCODTER) ";
  wOrigem += " left outer join " + F + " fun on (fun.BDCODEMP = rural.BDCODEMP and fun.BDCHAVE = rural.BDCHAVE) " + wCondicao;
  if (wEntrada) wOrigem += " and (ter.BDPRURALTER = 'TRUE') ";
  Adiciona(" insert into " + F + " (BDCODEMP, BDCHAVE, " + wColunas + ")  select rural.BDCODEMP, rural.BDCHAVE, " +
           wValores + wOrigem + " and (fun.BDCODEMP is NULL) /*WhereAux*/ ;");
  if (FSLSql_BeforePreContab) {
    const std::string S = wEntrada ? "TMP_OKA_TMOVENTFUNRURAL_TEMP" : "TMP_OKA_TMOVSAIFUNRURAL_TEMP";
    FSLSql_BeforePreContab->Add(" insert into " + S + " (BDSESSAO, BDEDITCHAVE, BDCODEMP, BDCHAVE, " + wColunas +
                                ")  select " + std::to_string(Sessao) +
                                " BDSESSAO, rural.BDCHAVE BDEDITCHAVE, rural.BDCODEMP, rural.BDCHAVE, " + wValores +
                                wOrigem + " and not exists (select t.bdcodemp from " + S + " t  where t.BDSESSAO =  " +
                                std::to_string(Sessao) +
                                "  and t.BDCODEMP = rural.bdcodemp and t.bdchave = rural.BDCHAVE)  /*WhereAux*/ ;");
  }
}

}  // namespace escrita
