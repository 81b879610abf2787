// History complements of the item postings: the variables (pairs of name and value) the accounting
// engine replaces in the complement pattern of each posting, and the product descriptions of an
// item.

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uLancamentoItemPadraoHistorico_ {
// Collects the values that may appear in a posting's history text and appends them to FArrayComp
// as name and value pairs. The document setters and SetVariaveisComplementoHistorico fill the
// member fields, so they have to run before the array methods read them.
// SetArrayComplementoHistoricoPadrao adds the common pairs, and two variants call it first and
// then add value, payment condition and participant from their own sources. None of these methods
// clears the list, so repeated calls keep adding to it. GetListaProd builds the product text from
// staged rows, a given dataset or the database.
std::string Data(TDateTime prData) { return prData.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", prData); }
// Cuts a UTF-8 text to prMax characters (never inside a character).
std::string CortaCaracteres(const std::string& prTexto, size_t prMax) {
  size_t wCaracteres = 0;
  for (size_t i = 0; i < prTexto.size(); ++i) {
    if ((static_cast<unsigned char>(prTexto[i]) & 0xC0) == 0x80) continue;
    if (wCaracteres == prMax) return prTexto.substr(0, i);
    ++wCaracteres;
  }
  return prTexto;
}
}  // namespace uLancamentoItemPadraoHistorico_

// Direct way to supply the document data. When there is a parent, a later call of
// SetVariaveisComplementoHistorico replaces the numbers, kind and series given here, but not
// model, issuer and situation.
void TLancamentoItemPadraoMGR::SetDadosDocumento(const std::string& prNrDoc, const std::string& prNrDocAte,
                                                 const std::string& prEspecie, const std::string& prSerie,
                                                 int prModelo, int prEmitente, int prSituacao) {
  FNRDOC = prNrDoc;
  FNRDOCATE = prNrDocAte;
  FESPECIE = prEspecie;
  FSERIE = prSerie;
  FMODELO = prModelo;
  FEMITENTE = prEmitente;
  FSITUACAO = prSituacao;
}

// Of these dates only the issue date can be replaced later from the parent; an empty date becomes
// an empty text in the pairs.
void TLancamentoItemPadraoMGR::SetDatasDocumento(TDateTime prEmissao, TDateTime prSaida, TDateTime prEntrada,
                                                 TDateTime prExecucao) {
  FDATAEMISSAO = prEmissao;
  FDATASAIDA = prSaida;
  FDATAENTRADA = prEntrada;
  FDATAEXECUCAO = prExecucao;
}

// Refreshes the fields from the parent's current row. Without a parent the values from the setters
// stay, while the observation is always read again from this item.
void TLancamentoItemPadraoMGR::SetVariaveisComplementoHistorico() {
  using namespace uLancamentoItemPadraoHistorico_;
  TDAOFactory* c = FParent;
  if (c) {
    FNRDOC = CampoTexto(c, "BDNUMDOCINI");
    FNRDOCATE = CampoTexto(c, "BDNUMDOCFIM");
    FESPECIE = CampoTexto(c, "BDESPECIE");
    FSERIE = CampoTexto(c, "BDSERIE");
    if (TField* f = c->FindField("BDDATAEMISSAO")) FDATAEMISSAO = f->AsDateTime();
  }
  FOBSERVACAO = CampoTexto(this, "BDNOMEOBS");
}

void TLancamentoItemPadraoMGR::SetArrayComplementoHistoricoPadrao(TDAOFactory* prItem) {
  using namespace uLancamentoItemPadraoHistorico_;
  // Without a given item the pairs describe the current row of this object.
  TDAOFactory* wItem = prItem ? prItem : this;
  auto wAdd = [&](const char* prNome, std::string prValor) { FArrayComp.emplace_back(prNome, std::move(prValor)); };
  // 1. Document data.
  wAdd("*CHAVENF", std::to_string(CampoInteiro(wItem, "BDCHAVE")));
  // The longer name goes before *NRDOC, which is its beginning. Replacing in list order with the
  // short one first would spoil the longer variable in the pattern.
  wAdd("*NRDOCATE", FNRDOCATE);
  wAdd("*NRDOC", FNRDOC);
  wAdd("*ESPECIE", FESPECIE);
  wAdd("*SERIE", FSERIE);
  wAdd("*MODELO", std::to_string(FMODELO));
  wAdd("*EMITENTE", std::to_string(FEMITENTE));
  wAdd("*SITUACAO", std::to_string(FSITUACAO));
  wAdd("*DATAEMISSAO", Data(FDATAEMISSAO));
  wAdd("*DATASAIDA", Data(FDATASAIDA));
  wAdd("*DATAENTRADA", Data(FDATAENTRADA));
  wAdd("*DATAEXECUCAO", Data(FDATAEXECUCAO));
  // 2. The observation.
  std::string wObs;
  const int wCodObs = CampoInteiro(wItem, "BDCODOBS");
  // Order of preference: the observation held in memory, except during an import; then the text
  // registered under the code; then the item's own text.
  if (!Importando() && !FOBSERVACAO.empty()) {
    wObs = FOBSERVACAO;
  } else {
    // Tells a registered observation with an empty text, which is kept empty, from a code that was
    // not found, which falls back to the item's text.
    bool wAchou = false;
    if (wCodObs > 0) {
      TTextoSQL w("select BDNOMEOBS from OKA_BASE_TOBSERVACAO where BDCODOBS = ");
      w << wCodObs;
      const auto l = Conexao().ConsultaSQL(w.Texto());
      if (!l.empty()) {
        wObs = l[0][0].AsStringDef();
        wAchou = true;
      }
    }
    if (!wAchou) wObs = CampoTexto(wItem, "BDNOMEOBS");
  }
  wAdd("*OBSNF", wObs);
  // 3. The nature.
  std::string wCFOP;
  if (FDaoNotasOnline && FDaoNotasOnline->RecordCount() > 0) {
    // The dot keeps the two numbers apart: order 1 with nature 12 gives 1.12 and order 11 with
    // nature 2 gives 11.2, where plain joining would give 112 for both.
    const std::string wPar = std::to_string(CampoInteiro(FDaoNotasOnline, "BDORDEM")) + "." +
                             std::to_string(CampoInteiro(FDaoNotasOnline, "BDCODNAT"));
    // The row's nature is used when the pair differs from the last one remembered. For the same
    // pair wCFOP stays empty and the fallback below decides.
    if (wPar != FCFOPCompAtual) {
      wCFOP = FormataCFOP(CampoInteiro(FDaoNotasOnline, "BDCODNAT"));
      FCFOPCompAtual = wPar;
    }
  }
  // The screen's text comes first if it is not blank, then the item's nature.
  if (wCFOP.empty()) wCFOP = FEditCFOP && !Trim(FEditCFOP->Text()).empty() ? FEditCFOP->Text()
                                                                           : FormataCFOP(CampoInteiro(wItem, "BDCODNAT"));
  wAdd("*CFOP", wCFOP);
  // 4. References: the posting date's, and the month and year of the working reference.
  wAdd("*REF", FDataLan.IsEmpty() ? std::string() : FormatDateTime("mm/yyyy", FDataLan));
  const int wRefMicro = GetRefMicro();
  // The reference is year times 100 plus month: 202303 gives month 3, written as 03, and year
  // 2023.
  const int wMesRef = wRefMicro % 100;
  wAdd("*MES", (wMesRef < 10 ? "0" : "") + std::to_string(wMesRef));
  wAdd("*ANO", std::to_string(wRefMicro / 100));
  // 5. Product descriptions of goods items.
  const bool wEntrada = SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVENTITENS");
  const bool wSaida = SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVSAIITENS");
  if (wEntrada || wSaida) {
    std::string wDesc = FDescProd;
    const int wOrdemGravada = CampoInteiro(FDaoNotasOnline, "BDORDEM");
    // Checked before the conditions that read the row count and fields of FDaoNotasOnline, so they
    // are not evaluated when it is null or empty.
    const bool wTemLinhas = RecordCount() > 0 && FDaoNotasOnline && FDaoNotasOnline->RecordCount() > 0;
    if (!Importando() && wTemLinhas && (FOrdemDescProd == 0 || wOrdemGravada != FOrdemDescProd) &&
        CampoInteiro(FDaoNotasOnline, "BDCODNAT") != NaturezaEditCFOP() &&
        !(FDescProdGravado && FDaoNotasOnline->RecordCount() == 1)) {
      // Reads the descriptions recorded for the current row's order instead of the text held in
      // FDescProd, and the two members set next remember that this was done.
      wDesc = GetListaProd("", wEntrada ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TMOVPROSAI", true, nullptr, wOrdemGravada,
                           CampoInteiro(FDaoNotasOnline, "BDCHAVE"), CampoInteiro(FDaoNotasOnline, "BDCODEMP"), false);
      FOrdemDescProd = wOrdemGravada;
      FDescProdGravado = true;
    } else {
      FOrdemDescProd = 0;
    }
    wAdd("*DESCPROD", wDesc);
  }
}

// Variant for a posting with a header: value, condition and the fallback participant come from the
// parent, and without one the first two are empty texts.
void TLancamentoItemPadraoMGR::SetArrayComplementoHistorico(TDAOFactory* prItem) {
  using namespace uLancamentoItemPadraoHistorico_;
  SetArrayComplementoHistoricoPadrao(prItem);
  auto wAdd = [&](const char* prNome, std::string prValor) { FArrayComp.emplace_back(prNome, std::move(prValor)); };
  TDAOFactory* c = FParent;
  TField* wValor = c ? c->FindField("BDVALORNOTA") : nullptr;
  wAdd("*VLRNF", wValor ? wValor->AsCurrency().ToString() : std::string());
  TField* wCond = c ? c->FindField("BDCONDPGTO") : nullptr;
  wAdd("*CONDICAO", wCond && !wCond->IsNull() ? PalavrasCondicao(wCond->AsInteger()) : std::string());
  // The participant: the screen's, or the application server's record of the header's.
  int wCodTer = 0;
  if (!Importando() && FEditTer) {
    const std::string w = Trim(FEditTer->Text());
    // Digits only and at most nine of them: 999999999 still fits an int, so the conversion cannot
    // fail or overflow. Anything else leaves the code at 0.
    if (!w.empty() && w.size() < 10 && w.find_first_not_of("0123456789") == std::string::npos) wCodTer = std::stoi(w);
  }
  bool wDoEdit = false;
  if (wCodTer > 0) {
    TTextoSQL w("select T.BDAPELIDOTER, T.BDNOMETER, T.BDCGCTER, T.BDCODTER, T.BDCODCID, C.BDNOMCID from TTERCEIRO T "
                "left join TCIDADE C on (C.BDCODCID = T.BDCODCID) where T.BDCODTER = ");
    w << wCodTer;
    const auto l = Conexao().ConsultaSQL(w.Texto());
    if (!l.empty()) {
      // Set only when the record exists, so the participant pairs come from one source and are not
      // added twice.
      wDoEdit = true;
      wAdd("*APELIDOPART", l[0][0].AsStringDef());
      wAdd("*NOMEPART", l[0][1].AsStringDef());
      wAdd("*CNPJPART", l[0][2].AsStringDef());
      wAdd("*CODTER", std::to_string(static_cast<int>(l[0][3].AsInt64Def())));
      // The city is added only when the participant has a city code; the join is an outer one, so
      // a participant without a city is still found.
      if (!l[0][4].IsNull() && !Trim(l[0][4].AsStringDef()).empty()) wAdd("*NOMCIDPART", l[0][5].AsStringDef());
    }
  }
  // Reached during an import, without a usable code on the screen, or when that code has no
  // record.
  if (!wDoEdit) {
    const int wTerCab = CampoInteiro(c, "BDCODTER");
    if (wTerCab > 0) {
      TKVTMetodosClient wCliente(&Conexao());
      for (const auto& [wChave, wValorTer] : TKVTMetodosClient::LeParticipanteTmp(wCliente.GetParticipanteTmp(wTerCab))) {
        // The reply is a list of names and values; the four known names become variables and the
        // rest is ignored.
        if (wChave == "APELIDO") wAdd("*APELIDOPART", wValorTer);
        else if (wChave == "NOME") wAdd("*NOMEPART", wValorTer);
        else if (wChave == "CGCTER") wAdd("*CNPJPART", wValorTer);
        else if (wChave == "NOMCID") wAdd("*NOMCIDPART", wValorTer);
      }
    }
  }
}

// Variant that takes everything from the item row: the value from its own column and the condition
// from FCondPgto instead of a header.
void TLancamentoItemPadraoMGR::SetArrayComplementoHistoricoPlanoTroca(TDAOFactory* prItem) {
  using namespace uLancamentoItemPadraoHistorico_;
  TDAOFactory* wItem = prItem ? prItem : this;
  SetArrayComplementoHistoricoPadrao(wItem);
  auto wAdd = [&](const char* prNome, std::string prValor) { FArrayComp.emplace_back(prNome, std::move(prValor)); };
  TField* wValor = wItem->FindField("BDVALORNOTA");
  wAdd("*VLRNF", wValor ? wValor->AsCurrency().ToString() : std::string());
  wAdd("*CONDICAO", PalavrasCondicao(FCondPgto));
  // When the row already brings the participant's columns, they are used as they are and no query
  // is made.
  if (wItem->FindField("BDNOMETER")) {
    wAdd("*APELIDOPART", CampoTexto(wItem, "BDAPELIDOTER"));
    wAdd("*NOMEPART", CampoTexto(wItem, "BDNOMETER"));
    wAdd("*CNPJPART", CampoTexto(wItem, "BDCGCTER"));
    wAdd("*NOMCIDPART", CampoInteiro(wItem, "BDCODCID") > 0 ? CampoTexto(wItem, "BDNOMCID") : std::string());
    return;
  }
  const int wCodTer = CampoInteiro(wItem, "BDCODTER");
  if (wCodTer > 0) {
    TTextoSQL w("select T.BDAPELIDOTER, T.BDNOMETER, T.BDCGCTER, C.BDNOMCID from TTERCEIRO T left join TCIDADE C on "
                "(C.BDCODCID = T.BDCODCID) where T.BDCODTER = ");
    w << wCodTer;
    const auto l = Conexao().ConsultaSQL(w.Texto());
    if (!l.empty()) {
      wAdd("*APELIDOPART", l[0][0].AsStringDef());
      wAdd("*NOMEPART", l[0][1].AsStringDef());
      wAdd("*CNPJPART", l[0][2].AsStringDef());
      wAdd("*NOMCIDPART", l[0][3].AsStringDef());
      return;
    }
  }
  // Without a participant the four names are still added with empty texts, so the list holds a
  // value for them.
  for (const char* n : {"*APELIDOPART", "*NOMEPART", "*CNPJPART", "*NOMCIDPART"}) wAdd(n, std::string());
}

// Takes descriptions from one of three sources: staged rows during an import, the given dataset,
// or the recorded items of prTabela. They are trimmed, blanks and repetitions are dropped, and the
// order of first appearance is kept.
std::string TLancamentoItemPadraoMGR::GetListaProd(const std::string& prClasse, const std::string& prTabela,
                                                   bool /*prGravado*/, TDAOFactory* prProdutos, int prOrdem,
                                                   int prChave, int prCodEmp, bool prImportando) {
  std::vector<std::string> wDescricoes;
  std::set<std::string> wVistas;
  auto wAdd = [&](const std::string& prDesc) {
    const std::string w = Trim(prDesc);
    // insert reports whether the text was new, so the set filters the repetitions and the vector
    // keeps the order.
    if (!w.empty() && wVistas.insert(w).second) wDescricoes.push_back(w);
  };
  if (prImportando) {
    TDAOFactory* wProd = GetDaoAgregado(prClasse);
    if (wProd && wProd->FindField("BDDESCPROD")) {
      // The current row is remembered and restored after the walk, because the caller may be
      // working on the same dataset.
      const int wRecNo = wProd->GetRecNo();
      if (wProd->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(prCodEmp), Variant(prChave), Variant(prOrdem)})) {
        // The search stops at the first matching row, and the walk ends at the first row of
        // another item. Rows of one item therefore have to be next to each other.
        for (; !wProd->Eof(); wProd->Next()) {
          if (wProd->FieldByName("BDCODEMP").AsInteger() != prCodEmp ||
              wProd->FieldByName("BDCHAVE").AsInteger() != prChave || wProd->FieldByName("BDORDEM").AsInteger() != prOrdem)
            break;
          wAdd(wProd->FieldByName("BDDESCPROD").AsString());
        }
      }
      if (wRecNo > 0) wProd->SetRecNo(wRecNo);
    }
  } else if (prProdutos) {
    std::vector<std::string> wCodigos;
    std::set<std::string> wVistos;
    const int wRecNo = prProdutos->GetRecNo();
    // The limit counts distinct codes, not rows, and keeps the IN list of the query below from
    // growing without bound.
    for (prProdutos->First(); !prProdutos->Eof() && wCodigos.size() < 201; prProdutos->Next()) {
      const std::string c = Trim(prProdutos->FieldByName("BDCODPROD").AsString());
      if (wVistos.insert(c).second) wCodigos.push_back(c);
    }
    TTextoSQL w(" SELECT TCADP.BDDESCPROD, TCADP.BDCODPROD  FROM TCADPRO_VINC TCADP WHERE TCADP.BDCODEMP = ");
    w << prCodEmp << " AND TCADP.BDCODPROD in (";
    // An empty IN list is not valid SQL, so a single 0 stands in when there are no codes.
    if (wCodigos.empty()) w << "0";
    for (size_t i = 0; i < wCodigos.size(); ++i) {
      if (i) w << ",";
      w.Literal(wCodigos[i]);
    }
    w << " ) ";
    std::map<std::string, std::string> wPorCodigo;
    for (const auto& l : Conexao().ConsultaSQL(w.Texto())) wPorCodigo[Trim(l[1].AsStringDef())] = l[0].AsStringDef();
    // A second walk over the dataset, since the query returns the rows in no fixed order; this
    // keeps the descriptions in the order of the items.
    for (prProdutos->First(); !prProdutos->Eof(); prProdutos->Next()) {
      auto it = wPorCodigo.find(Trim(prProdutos->FieldByName("BDCODPROD").AsString()));
      if (it != wPorCodigo.end()) wAdd(it->second);
    }
    if (wRecNo > 0) prProdutos->SetRecNo(wRecNo);
  } else {
    TTextoSQL w(" SELECT LANC.BDCODEMP, LANC.BDCHAVE, LANC.BDORDEM, LANC.BDORDEMPRO ,SUBSTRING(TCADP.BDDESCPROD FROM 1 "
                "FOR 200) BDDESCPROD FROM ");
    w.Identificador(prTabela);
    w << " LANC  JOIN TCADPRO_VINC TCADP ON TCADP.BDCODEMP = LANC.BDCODEMP AND TCADP.BDCODPROD = LANC.BDCODPROD "
      << "WHERE LANC.BDCODEMP = " << prCodEmp << " AND LANC.BDCHAVE = " << prChave << " AND LANC.BDORDEM = " << prOrdem
      << " ORDER BY LANC.BDORDEMPRO";
    // Index 4 is the description, the fifth column of the select; the ORDER BY supplies the item
    // order.
    for (const auto& l : Conexao().ConsultaSQL(w.Texto())) wAdd(l[4].AsStringDef());
  }
  std::string w;
  for (const auto& d : wDescricoes) w += (w.empty() ? "" : ",") + d;
  // The joined list is cut as a whole to 200 characters, commas included, so the last description
  // may be incomplete.
  return uLancamentoItemPadraoHistorico_::CortaCaracteres(w, 200);
}

}  // namespace escrita
