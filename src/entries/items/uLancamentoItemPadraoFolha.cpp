// Payroll notes of an entry's withheld INSS: the note value and percentage, the INSS note (before
// 202301) or the contribution note and its link, queued with the save or staged by an import, and
// the removal of the links.

#include <initializer_list>
#include <map>
#include <string>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// Works out what a withheld INSS leaves in the payroll tables and keeps one payroll note per
// entry, joined to it by a row in a link table. pLancRetInss is the entry point: it filters the
// entry, picks the note kind and then either queues SQL through the two AddNota methods or, during
// an import, stages rows in dataset managers. GravaFolhaImportacao later writes those staged rows
// in one transaction and empties the managers. In both paths the key already linked to an entry is
// reused, so saving again rewrites the note instead of adding one. Notes are found through their
// links, so they are deleted before the links are.
Currency TLancamentoItemPadraoMGR::GetValorNotaINSS(Currency prValorNota, Currency prMateriais,
                                                 Currency prSubempreitadas) {
  return prValorNota - prMateriais - prSubempreitadas;
}

// The base is what GetValorNotaINSS leaves: a note of 10000 with 2000 of materials and 1000 of
// subcontracts has a base of 7000, and 770 withheld gives 77000 / 7000 = 11 percent. The test also
// keeps a zero base from reaching the division.
Currency TLancamentoItemPadraoMGR::GetPercRetencaoINSS(Currency prINSS, Currency prValorNota) {
  // Materials and subcontracts may take the whole note: no base, no percentage.
  if (prValorNota <= Currency(0)) return Currency(0);
  return prINSS * Currency(100) / prValorNota;
}

// Covers the contribution note only, for goods entries and services. AddNotaContribuicaoFolha and
// pLancRetInss both take the name from here, so they agree on the table and on the cache key built
// from it.
const char* TLancamentoItemPadraoMGR::TabelaVinculoNFCont(bool prEntrada) {
  return prEntrada ? "TOL_OKA_EMP_TENTINSSCONT" : "TOL_OKA_EMP_TSERINSSCONT";
}

namespace uLancamentoItemPadraoFolha_ {
// The payroll note table a link table points to, and the payroll product's table of the guides
// issued over those notes (with its note-key column).
struct TNotasDoVinculo {
  // Table that holds the notes themselves; rows are deleted from it by company and key.
  const char* Notas;
  const char* Guias;
  // Column of Guias that carries the note's key; its name differs between the two kinds.
  const char* ChaveGuia;
};
// Chosen by the suffix of the link table's name: TOL_OKA_EMP_TSERINSSCONT ends in INSSCONT and
// leads to the contribution notes, TOL_OKA_EMP_TSERINSS does not and leads to the INSS notes. A
// new link table has to follow this naming, or its keys would be looked up in the wrong note
// table.
TNotasDoVinculo NotasDoVinculo(const std::string& prTabelaVinculo) {
  if (EndsText("INSSCONT", prTabelaVinculo)) return {"HDWF_EMP_TNFCONT", "HDWF_EMP_DARF_TNFCONT", "BDCHAVENFCONT"};
  return {"HDWF_EMP_TNOTASFISCAIS", "HDWF_EMP_THISTNF", "BDCHAVENF"};
}
// The key of the note the entry links to in prTabelaVinculo (0: none).
int ChaveVinculada(TConexaoBanco& prCon, const char* prTabelaVinculo, int prEmpresa, int prChave) {
  // With several links the lowest key is taken, and the callers then queue the deletion of the
  // notes under the other keys. An aggregate without matching rows still returns one row, holding
  // null, which becomes 0.
  TTextoSQL w("select min(BDCHAVERH) from ");
  w.Identificador(prTabelaVinculo);
  w << " where BDCODEMP = " << prEmpresa << " and BDCHAVEYK = " << prChave;
  return static_cast<int>(prCon.ValorSQL(w.Texto()).AsInt64Def());
}
}  // namespace uLancamentoItemPadraoFolha_

// Deletes the notes reached through the entry's links, so it must run while those links still
// exist. A note whose key appears in the guide table stays. The text ends in a semicolon, and the
// AddNota methods count on that when they insert one more condition just before it.
std::string TLancamentoItemPadraoMGR::SQLApagarNotasFolha(const char* prTabelaVinculo, int prEmpresa, int prChave) {
  const auto t = uLancamentoItemPadraoFolha_::NotasDoVinculo(prTabelaVinculo);
  TTextoSQL w("delete from ");
  w.Identificador(t.Notas);
  // Type 100 is what this code writes into its own notes, so a linked note of another type is left
  // alone.
  w << " n where n.BDCODEMP = " << prEmpresa << " and n.BDTIPOLAN = 100 and exists (select 1 from ";
  w.Identificador(prTabelaVinculo);
  w << " l where l.BDCODEMP = n.BDCODEMP and l.BDCHAVERH = n.BDCHAVE and l.BDCHAVEYK = " << prChave
    << ") and not exists (select 1 from ";
  w.Identificador(t.Guias);
  w << " g where g.BDCODEMP = n.BDCODEMP and g.";
  w.Identificador(t.ChaveGuia);
  w << " = n.BDCHAVE);";
  return w.Texto();
}

// Queues four statements whose order matters: delete the entry's other notes, delete its links,
// write the note, insert the link. Returns the key used, which the caller keeps and passes back as
// prChave on the next call for the same entry.
int TLancamentoItemPadraoMGR::AddNotaContribuicaoFolha(TContabilizacaoMGR& prContab, const TNotaContribuicaoFolha& prNota,
                                                       int prChave) {
  TConexaoBanco& wCon = prContab.GetDAO()->Conexao();
  const char* wTabela = TabelaVinculoNFCont(prNota.Entrada);

  // A key from an earlier call wins over the database, because that call's link may still be
  // waiting in the queue and a query would not see it.
  int wChave = prChave > 0 ? prChave
                           : uLancamentoItemPadraoFolha_::ChaveVinculada(wCon, wTabela, prNota.Empresa, prNota.ChaveEntrada);
  // A new key is drawn only when neither the caller nor the link table has one.
  if (wChave <= 0) wChave = TFolhaMetodosClient(&wCon).GetChave_HDWF_EMP_TNFCONT(prNota.Empresa, 1);

  // Any other note the entry still links to (a second one written earlier) goes with its link.
  std::string wOutras = SQLApagarNotasFolha(wTabela, prNota.Empresa, prNota.ChaveEntrada);
  // size() - 1 is the position of the final semicolon. With key 45 the statement ends in "=
  // n.BDCHAVE) and n.BDCHAVE <> 45;", so the note about to be rewritten is spared.
  wOutras.insert(wOutras.size() - 1, " and n.BDCHAVE <> " + std::to_string(wChave));
  prContab.AddInsert_Adicional(wOutras);

  TTextoSQL wApaga("delete from ");
  wApaga.Identificador(wTabela);
  // Removes all links of the entry, after the statement above has used them to find the notes; the
  // single current link is inserted again at the end.
  wApaga << " where bdcodemp = " << prNota.Empresa << " and bdchaveyk = " << prNota.ChaveEntrada << ";";
  prContab.AddInsert_Adicional(wApaga.Texto());

  // Matching on company and key makes this an update when the key is reused and an insert when it
  // is new.
  TTextoSQL wNota(
      "update or insert into HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE, BDREFNF, BDNOTAFISCAL, BDTIPONF, BDCODTER, "
      "BDCODCENTRO, BDCODTPCC, BDDATAEMINF, BDVALNF, BDTIPOLAN) values (");
  wNota << prNota.Empresa << ", " << wChave << ", " << prNota.Referencia << ", ";
  wNota.Literal(prNota.NotaFiscal);
  wNota << ", 0, " << prNota.CodTer << ", null, null, ";
  wNota.Data(prNota.DataEmissao);
  // The value of a contribution note is the withheld INSS itself, not the value of the entry's
  // document.
  wNota << ", " << prNota.ValorINSS << ", 100) matching (BDCODEMP, BDCHAVE);";
  prContab.AddInsert_Adicional(wNota.Texto());

  TTextoSQL wLiga("insert into ");
  wLiga.Identificador(wTabela);
  wLiga << " (BDCHAVERH, BDCODEMP, BDCHAVEYK) VALUES (" << wChave << ", " << prNota.Empresa << ", "
        << prNota.ChaveEntrada << ");";
  prContab.AddInsert_Adicional(wLiga.Texto());
  return wChave;
}

// Table that links an entry of this kind to its payroll note. Services have two, chosen by the
// posting type; for any other service type the result is null, and ApagarLancamentoFolha then does
// nothing.
const char* TLancamentoItemPadraoMGR::TabelaLancamentoFolha(TTipoItemFolha prTipo, int prTipoLanc) {
  switch (prTipo) {
    case TTipoItemFolha::Entrada:
      return "TOL_OKA_EMP_TENTINSSCONT";
    case TTipoItemFolha::Saida:
      return "TOL_OKA_EMP_TSAIINSS";
    case TTipoItemFolha::Servico:
      if (prTipoLanc == 0) return "TOL_OKA_EMP_TSERINSS";
      if (prTipoLanc == 1) return "TOL_OKA_EMP_TSERINSSCONT";
      return nullptr;
  }
  return nullptr;
}

// Removes the links alone. The notes have to be deleted first with SQLApagarNotasFolha, since
// nothing ties them to the entry afterwards.
std::string TLancamentoItemPadraoMGR::SQLApagarLancamentoFolha(const char* prTabela, int prEmpresa, int prChave) {
  TTextoSQL w("DELETE FROM ");
  w.Identificador(prTabela);
  w << " WHERE BDCODEMP = " << prEmpresa << " AND BDCHAVEYK = " << prChave << ";";
  return w.Texto();
}

}  // namespace escrita

namespace escrita {

namespace uLancamentoItemPadraoFolha_ {
// A null, closed or empty dataset counts as zero, so pLancRetInss can add up the deduction fields
// without testing for a deduction row first.
Currency Valor(TDAOFactory* prDAO, const char* prCampo) {
  if (!prDAO || !prDAO->Active() || prDAO->RecordCount() == 0) return Currency();
  return prDAO->CampoMoeda(prCampo);
}
// The tests run left to right: the record count is asked only of an existing, open dataset.
bool TemLinha(TDAOFactory* prDAO) { return prDAO && prDAO->Active() && prDAO->RecordCount() > 0; }
}  // namespace uLancamentoItemPadraoFolha_

void TLancamentoItemPadraoMGR::SetTOL_OKA_EMP_TPADRAOINSSCONTMGR(TTOL_OKA_EMP_TPADRAOINSSMGR* prMgr) {
  FTOL_OKA_EMP_TPADRAOINSSCONTMGR = Liga(prMgr);
}

// Counterpart of AddNotaContribuicaoFolha for the INSS note, with the same choice of key and the
// same order of statements. The caller supplies the link table, because here it depends on the
// manager in use, and also the base and the percentage, which the contribution note does not
// carry.
int TLancamentoItemPadraoMGR::AddNotaINSSFolha(TContabilizacaoMGR& prContab, const char* prTabelaVinculo,
                                               const TNotaContribuicaoFolha& prNota, Currency prValorNota,
                                               Currency prPercentual, int prChave) {
  TConexaoBanco& wCon = prContab.GetDAO()->Conexao();
  int wChave = prChave > 0 ? prChave
                           : uLancamentoItemPadraoFolha_::ChaveVinculada(wCon, prTabelaVinculo, prNota.Empresa,
                                                                          prNota.ChaveEntrada);
  if (wChave <= 0) wChave = TFolhaMetodosClient(&wCon).GetChave_HDWF_EMP_TNOTASFISCAIS(prNota.Empresa, 1);

  // The same insertion before the final semicolon keeps the reused note out of the deletion.
  std::string wOutras = SQLApagarNotasFolha(prTabelaVinculo, prNota.Empresa, prNota.ChaveEntrada);
  wOutras.insert(wOutras.size() - 1, " and n.BDCHAVE <> " + std::to_string(wChave));
  prContab.AddInsert_Adicional(wOutras);

  TTextoSQL wApaga("delete from ");
  wApaga.Identificador(prTabelaVinculo);
  wApaga << " where bdcodemp = " << prNota.Empresa << " and bdchaveyk = " << prNota.ChaveEntrada << ";";
  prContab.AddInsert_Adicional(wApaga.Texto());

  TTextoSQL wNota(
      "update or insert into HDWF_EMP_TNOTASFISCAIS (BDCODEMP, BDCHAVE, BDREFNF, BDNOTAFISCAL, BDCODTER, BDDATAEMINF, "
      "BDVALNF, BDVALINSS, BDVALDESCNF, BDPERCRETENCAONF, BDTIPOLAN) values (");
  wNota << prNota.Empresa << ", " << wChave << ", " << prNota.Referencia << ", ";
  wNota.Literal(prNota.NotaFiscal);
  wNota << ", " << prNota.CodTer << ", ";
  wNota.Data(prNota.DataEmissao);
  // BDVALNF receives the base after materials and subcontracts. The withheld INSS is written twice
  // on purpose of the column list: once for BDVALINSS and once for BDVALDESCNF.
  wNota << ", " << prValorNota << ", " << prNota.ValorINSS << ", " << prNota.ValorINSS << ", " << prPercentual
        << ", 100) matching (BDCODEMP, BDCHAVE);";
  prContab.AddInsert_Adicional(wNota.Texto());

  TTextoSQL wLiga("insert into ");
  wLiga.Identificador(prTabelaVinculo);
  wLiga << " (BDCHAVERH, BDCODEMP, BDCHAVEYK) VALUES (" << wChave << ", " << prNota.Empresa << ", "
        << prNota.ChaveEntrada << ");";
  prContab.AddInsert_Adicional(wLiga.Texto());
  return wChave;
}

// Queues the removal of the entry's notes and links. During an import nothing is queued, because
// the payroll rows are then staged in managers, where ExcluiNotasFolhaEncenadas removes them.
void TLancamentoItemPadraoMGR::ApagarLancamentoFolha() {
  if (Importando()) return;
  const std::string wTabela = GetTableNamePhysicist();
  // Any item table other than the two tested below is treated as a service.
  TTipoItemFolha wTipo = TTipoItemFolha::Servico;
  if (SameText(wTabela, "OKA_EMP_TMOVENTITENS")) wTipo = TTipoItemFolha::Entrada;
  if (SameText(wTabela, "OKA_EMP_TMOVSAIITENS")) wTipo = TTipoItemFolha::Saida;
  const char* wLink = TabelaLancamentoFolha(wTipo, GetTipoLanc());
  if (!wLink) return;
  // The links carry the key of the entry, so the parent's company and key are preferred; the
  // item's own serve when there is no parent or the column is missing.
  TDAOFactory* wEntrada = FParent ? FParent : this;
  const int wEmp = wEntrada->FindField("BDCODEMP") ? wEntrada->FieldByName("BDCODEMP").AsInteger() : GetCODEMP();
  const int wChave = wEntrada->FindField("BDCHAVE") ? wEntrada->FieldByName("BDCHAVE").AsInteger() : GetCHAVE();
  // The notes the links point to go with them: an entry without withheld INSS keeps no note.
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  // Notes first: this statement finds them through the links that the next one deletes.
  wContab->AddInsert_Adicional(SQLApagarNotasFolha(wLink, wEmp, wChave));
  wContab->AddInsert_Adicional(SQLApagarLancamentoFolha(wLink, wEmp, wChave));
}

// Import side of the removal: takes the entry's staged notes and links out of the three manager
// pairs. Managers that are not of the integration type are skipped, so no row outside the staging
// is deleted here.
void TLancamentoItemPadraoMGR::ExcluiNotasFolhaEncenadas(int prEmpresa, int prChave) {
  const std::pair<TDAOFactory*, TDAOFactory*> wPares[] = {
      {FNotasINSSFolha, GetTOL_OKA_EMP_TPADRAOINSSMGR()},
      {FNotasContFolha, GetTOL_OKA_EMP_TPADRAOINSSCONTMGR()},
      {FNotasFolhaImp, FVinculosFolhaImp}};
  for (const auto& [N, V] : wPares) {
    if (!V || V->GetTypePost() != tpIntegracao) continue;
    // Each pass deletes the link it found, which is what ends the loop. The note's key is read
    // before that, while the link is still the current row.
    while (V->SearchKey("BDCODEMP;BDCHAVEYK", {Variant(prEmpresa), Variant(prChave)})) {
      const int wChaveRH = V->FN("BDCHAVERH").AsInteger();
      if (N && N->GetTypePost() == tpIntegracao)
        while (N->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmpresa), Variant(wChaveRH)})) N->Delete();
      V->Delete();
    }
  }
}

namespace uLancamentoItemPadraoFolha_ {
// A staged value in an SQL text, by its type.
void ValorSQL(TTextoSQL& prTexto, const Variant& prValor) {
  // The type decides the quoting: numbers go in bare, while texts, dates and booleans become
  // literals.
  switch (prValor.VarType()) {
    case TVarType::Null:
      prTexto << "null";
      break;
    case TVarType::Integer:
      prTexto.Inteiro(prValor.AsInt64());
      break;
    case TVarType::Float:
    case TVarType::Currency:
      prTexto << prValor.AsCurrency();
      break;
    case TVarType::DateTime: {
      // A date, a time of day (day 0) or both.
      const TDateTime d = prValor.AsDateTime();
      // TDateTime counts days, with the time of day as the fraction. 45000 has no fraction and is
      // written as a date; 45000.5 becomes 2023-03-15 12:00:00; 0.25 has day 0 and is written as
      // 06:00:00.
      const bool wHora = d.Value != static_cast<double>(static_cast<int64_t>(d.Value));
      if (!wHora)
        prTexto.Data(d);
      else if (static_cast<int64_t>(d.Value) == 0)
        prTexto.Literal(FormatDateTime("hh:nn:ss", d));
      else
        prTexto.Literal(FormatDateTime("yyyy-mm-dd hh:nn:ss", d));
      break;
    }
    case TVarType::Boolean:
      prTexto.Literal(prValor.AsBoolean() ? "TRUE" : "FALSE");
      break;
    case TVarType::String:
      prTexto.Literal(prValor.AsString());
      break;
  }
}
// "update or insert" of the current row of prDAO into its table, with prTroca's values in place of
// the staged ones, matching the columns prChave.
void GravaLinha(TDAOFactory& prDAO, const std::map<std::string, Variant>& prTroca,
                std::initializer_list<const char*> prChave) {
  TTextoSQL w("update or insert into ");
  w.Identificador(prDAO.GetTableNamePhysicist());
  w << " (";
  TTextoSQL v;
  bool wPrimeira = true;
  for (const std::string& c : prDAO.FieldNames()) {
    // These two columns belong to the staging and are left out of the statement sent to the table.
    if (SameText(c, "BDINCONSISTENTE") || SameText(c, "BDSESSAO")) continue;
    // A flag rather than a position decides the comma, because the first field may be one of those
    // skipped.
    if (!wPrimeira) {
      w << ", ";
      v << ", ";
    }
    wPrimeira = false;
    w.Identificador(c);
    auto t = prTroca.find(UpperCase(c));
    ValorSQL(v, t != prTroca.end() ? t->second : prDAO.FN(c).AsVariant());
  }
  w << ") values (" << v << ") matching (";
  bool wPrimeiraChave = true;
  for (const char* c : prChave) {
    if (!wPrimeiraChave) w << ", ";
    wPrimeiraChave = false;
    w.Identificador(c);
  }
  w << ")";
  prDAO.Conexao().ExecSQL(w.Texto());
}
// A staged row is marked when BDINCONSISTENTE holds a value other than zero; a missing column or a
// null counts as not marked.
bool Marcada(TDAOFactory& prDAO) {
  TField* f = prDAO.FindField("BDINCONSISTENTE");
  return f && !f->IsNull() && f->AsInteger() != 0;
}
void Esvazia(TDAOFactory* prDAO) {
  if (!prDAO) return;
  // The loop has no step of its own: deleting the current row brings the next one into its place.
  for (prDAO->First(); !prDAO->Eof();) prDAO->Delete();
}
}  // namespace uLancamentoItemPadraoFolha_

// Writes the staged payroll rows to the database. The links lead and each brings its note; then
// come the service rows with the rows that use them. The managers are emptied only after the
// commit, so an exception on the way leaves the staged rows where they were.
void TLancamentoItemPadraoMGR::GravaFolhaImportacao() {
  using namespace uLancamentoItemPadraoFolha_;
  TConexaoBanco& C = Conexao();
  const std::pair<TDAOFactory*, TDAOFactory*> wPares[] = {
      {FNotasINSSFolha, GetTOL_OKA_EMP_TPADRAOINSSMGR()},
      {FNotasContFolha, GetTOL_OKA_EMP_TPADRAOINSSCONTMGR()},
      {FNotasFolhaImp, FVinculosFolhaImp}};
  // Positions 4 and 5 are read only from a list of more than ten managers; with a shorter one both
  // pointers stay null and the second part is skipped.
  TDAOFactory* wServicos = FListaDAOOnLine.size() > 10 ? FListaDAOOnLine[4] : nullptr;
  TDAOFactory* wAutoFolha = FListaDAOOnLine.size() > 10 ? FListaDAOOnLine[5] : nullptr;
  {
    TEscopoTransacao t(C);
    for (const auto& [N, V] : wPares) {
      if (!V || V->GetTypePost() != tpIntegracao) continue;
      const std::string wVinculo = V->GetTableNamePhysicist();
      V->SetIndexFieldNamesProperty("");
      for (V->First(); !V->Eof(); V->Next()) {
        const int wEmp = CampoInteiro(V, "BDCODEMP"), wChaveYK = CampoInteiro(V, "BDCHAVEYK");
        const int wChaveRH = CampoInteiro(V, "BDCHAVERH");
        if (Marcada(*V) || wChaveYK <= 0) continue;  // set aside, or the entry took no key
        TTextoSQL q("select CHAVE, PAGA from SP_VINCULO_NOTA_FOLHA(");
        q.Literal(wVinculo);
        q << ", " << wEmp << ", " << wChaveYK << ")";
        // Asks for the key already linked to this entry in the database and whether that note is
        // paid. No row, or a null, means no earlier key and not paid.
        const auto wLinha = C.ConsultaSQL(q.Texto());
        // A paid note stays as it is: neither the staged note nor its link is written over it.
        if (!wLinha.empty() && !wLinha[0][1].IsNull() && wLinha[0][1].AsBoolean()) continue;  // paid
        const int wAntiga = wLinha.empty() || wLinha[0][0].IsNull() ? 0 : static_cast<int>(wLinha[0][0].AsInt64());
        // The key in the database wins over the one drawn while staging. With 41 stored and 57
        // staged, note and link are both written as 41; without a stored key, 57 is used.
        const int wChave = wAntiga > 0 ? wAntiga : wChaveRH;
        // Runs before the writes and receives the key chosen above, the one the note and the link
        // are about to be written with.
        TTextoSQL a("execute procedure SP_APAGA_NOTAS_FOLHA(");
        a.Literal(wVinculo);
        a << ", " << wEmp << ", " << wChaveYK << ", " << wChave << ")";
        C.ExecSQL(a.Texto());
        // The staged note still carries the staged key, so the search uses that one, and the
        // chosen key is put in its place only in the SQL.
        if (N && N->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChaveRH)}))
          GravaLinha(*N, {{"BDCHAVE", Variant(wChave)}}, {"BDCODEMP", "BDCHAVE"});
        // Note and link must receive the same replaced key, or the link would point to a note that
        // was not written.
        GravaLinha(*V, {{"BDCHAVERH", Variant(wChave)}}, {"BDCODEMP", "BDCHAVEYK", "BDCHAVERH"});
      }
    }
    if (wServicos && wAutoFolha) {
      wAutoFolha->SetIndexFieldNamesProperty("");
      for (wAutoFolha->First(); !wAutoFolha->Eof(); wAutoFolha->Next()) {
        if (Marcada(*wAutoFolha) || CampoInteiro(wAutoFolha, "BDCHAVEYK") <= 0) continue;
        const Variant wEmp(CampoInteiro(wAutoFolha, "BDCODEMP")), wTer(CampoInteiro(wAutoFolha, "BDCODTERRH")),
            wServ(CampoInteiro(wAutoFolha, "BDCHAVERH"));
        // The service row is written before the row that refers to it, and only if it was staged
        // and not marked. BDCODTERRH and BDCHAVERH here hold the participant and the service code.
        if (wServicos->SearchKey("BDCODEMP;BDCODTER;BDCODSERV", {wEmp, wTer, wServ}) && !Marcada(*wServicos))
          GravaLinha(*wServicos, {}, {"BDCODTER", "BDCODEMP", "BDCODSERV"});
        GravaLinha(*wAutoFolha, {}, {"BDCODEMP", "BDCHAVEYK", "BDORDEMYK", "BDCODTERRH", "BDCHAVERH"});
      }
    }
    t.Commit();
  }
  // Outside the transaction block: the staging is cleared once the data is committed, so a later
  // run does not write it again.
  for (const auto& [N, V] : wPares)
    if (V && V->GetTypePost() == tpIntegracao) {
      Esvazia(V);
      if (N && N->GetTypePost() == tpIntegracao) Esvazia(N);
    }
  Esvazia(wServicos);
  Esvazia(wAutoFolha);
}

// Receives the note and link managers of both kinds and detaches them from this object's
// aggregates, because they hold rows of many entries and must not follow a single parent. Null
// managers are accepted.
void TLancamentoItemPadraoMGR::SetGerentesFolha(TDAOFactory* prNotasINSS, TTOL_OKA_EMP_TPADRAOINSSMGR* prVinculosINSS,
                                                TDAOFactory* prNotasCont, TTOL_OKA_EMP_TPADRAOINSSMGR* prVinculosCont) {
  FNotasINSSFolha = prNotasINSS;
  FVinculosINSSFolha = prVinculosINSS;
  FNotasContFolha = prNotasCont;
  FVinculosContFolha = prVinculosCont;
  // The casts give the braced list one common element type, without which the loop would not
  // compile.
  for (TDAOFactory* d : {FNotasINSSFolha, static_cast<TDAOFactory*>(FVinculosINSSFolha), FNotasContFolha,
                         static_cast<TDAOFactory*>(FVinculosContFolha)})
    if (d) RemoveAggregateDAO(d);
}

// Decides whether the entry gets a payroll note and of which kind, then stages it or queues it.
// The steps before the choice of kind end in a plain return when the entry does not qualify, with
// no note written.
void TLancamentoItemPadraoMGR::pLancRetInss(TDAOFactory* prLancamento, TDAOFactory* prDeducao) {
  using namespace uLancamentoItemPadraoFolha_;
  // 1. The entry: the parent's, else the one given.
  if (!GetPodeAlterarLancamento()) return;
  TDAOFactory* e = FParent ? FParent : prLancamento;
  if (!e) return;
  // The class is checked before the cast, because the parent is held as a general dataset manager.
  if (FParent && FParent->InheritsFrom("TLancamentoPadraoMGR") &&
      static_cast<TLancamentoPadraoMGR*>(FParent)->getNotaCancelada()) {
    ApagarLancamentoFolha();
    return;
  }
  // 2. Only for a note that counts, with a value, and an entry whose accounting is consistent.
  TField* wSit = e->FindField("BDCODSITNF");
  if (wSit && TVerificaoNotasCanceladas::IsCancelada(wSit->AsInteger())) return;
  const Currency wValorNota = Valor(e, "BDVALORNOTA");
  if (wValorNota == Currency()) return;
  if (Importando()) {
    // Applies to imports alone. When the entry has this column it must read TRUE; an entry without
    // the column goes on.
    TField* wObra = e->FindField("BDLANCAINSSEMPOBRA");
    if (wObra && !SameText(Trim(wObra->AsString()), "TRUE")) return;
    if (FLancOnLineInconsistente) return;
  }
  if (FRecontabilizando) return;
  // 3. The note's value less materials and subcontracts; its reference.
  const std::string wTabela = GetTableNamePhysicist();
  const bool wEntrada = SameText(wTabela, "OKA_EMP_TMOVENTITENS");
  const bool wServico = SameText(wTabela, "OKA_EMP_TMOVSERITENS");
  Currency wValor = wValorNota;
  // Without a deduction row the whole note value is the base.
  if (TemLinha(prDeducao))
    wValor = GetValorNotaINSS(wValorNota, Valor(prDeducao, "BDVLRMATERIAIS"), Valor(prDeducao, "BDVLRSUBEMPREITEIRAS"));
  // Goods entries use the entry date, the other kinds the issue date. This date goes into the note
  // and gives its reference month.
  TField* wData = e->FindField(wEntrada ? "BDDATAENTRADAENT" : "BDDATAEMISSAO");
  TNotaContribuicaoFolha n;
  n.Empresa = e->FindField("BDCODEMP") ? e->FieldByName("BDCODEMP").AsInteger() : GetCODEMP();
  n.ChaveEntrada = e->FindField("BDCHAVE") ? e->FieldByName("BDCHAVE").AsInteger() : GetCHAVE();
  n.Entrada = wEntrada;
  n.DataEmissao = wData ? wData->AsDateTime() : TDateTime();
  n.Referencia = DateToRef(n.DataEmissao);
  n.NotaFiscal = e->FindField("BDNUMDOCINI") ? Trim(e->FieldByName("BDNUMDOCINI").AsString()) : std::string();
  n.CodTer = e->FindField("BDCODTER") ? e->FieldByName("BDCODTER").AsInteger() : 0;
  // Everything withheld is summed: 770 of plain retention and 30 of one of the additional amounts
  // give 800.
  n.ValorINSS = Valor(prDeducao, "BDRETINSS") + Valor(prDeducao, "BDVLRAPOS15") + Valor(prDeducao, "BDVLRAPOS20") +
                Valor(prDeducao, "BDVLRAPOS25");
  // The INSS note until 202301 (posting month); the contribution note from then on.
  TTOL_OKA_EMP_TPADRAOINSSMGR* wVincINSS = GetTOL_OKA_EMP_TPADRAOINSSMGR();
  TTOL_OKA_EMP_TPADRAOINSSMGR* wVincCont = GetTOL_OKA_EMP_TPADRAOINSSCONTMGR();
  // The posting date decides the kind, not the document date used for the reference. A document of
  // 30 December 2022 posted on 2 January 2023 compares as 202301, so it gets a contribution note
  // that still bears reference 202212.
  const bool wNotaINSS = GetTipoLanc() == 0 && wVincINSS && DateToRef(FDataLan) < 202301;
  // Tried whenever the INSS note does not apply. It needs a deduction row and a goods entry or a
  // service, so an outgoing goods item gets no contribution note.
  const bool wNotaContribuicao = !wNotaINSS && TemLinha(prDeducao) && wVincCont && (wEntrada || wServico);
  if (!wNotaINSS && !wNotaContribuicao) return;
  if (Importando()) {
    // 4. Staged with the import in the kind's payroll managers (those of the on-line list): one note
    // per entry, whatever the number of its items; a later item rewrites the entry's note.
    const char* wNotas = wNotaINSS ? "HDWF_EMP_TNOTASFISCAIS" : "HDWF_EMP_TNFCONT";
    const std::string wVinculos = wNotaINSS ? wVincINSS->GetTableNamePhysicist() : TabelaVinculoNFCont(wEntrada);
    // The managers handed in are used only if they are of the integration type; otherwise the ones
    // created below take their place.
    auto wEncenado = [](TDAOFactory* prDAO) { return prDAO && prDAO->GetTypePost() == tpIntegracao; };
    // The pointer comes in by reference, so the member keeps the created manager and the next
    // entry stages into the same one.
    auto wCria = [&](TDAOFactory*& prDAO, const std::string& prTabelaDAO) {
      if (prDAO && SameText(prDAO->GetTableNamePhysicist(), prTabelaDAO)) return prDAO;
      delete prDAO;
      auto l = LigacaoTabela(prTabelaDAO, true, true);
      // Owned by the manager but no child of it: they hold the rows of every entry of the import.
      prDAO = TDAOFactory::Create(this, l.DataModule, l.DataSet, l.Tabela, 0, l.TypePost, l.OrderField);
      RemoveAggregateDAO(prDAO);
      // Selecting zero rows gives the dataset its columns without loading any existing record.
      prDAO->CommandText("select first 0 * from " + prTabelaDAO);
      return prDAO;
    };
    TDAOFactory* wN = wNotaINSS ? FNotasINSSFolha : FNotasContFolha;
    TDAOFactory* wV = wNotaINSS ? wVincINSS : wVincCont;
    if (!wEncenado(wN)) wN = wCria(FNotasFolhaImp, wNotas);
    if (!wEncenado(wV)) wV = wCria(FVinculosFolhaImp, wVinculos);
    TDAOFactory& N = *wN;
    TDAOFactory& V = *wV;
    int wChave = 0;
    // Three outcomes follow: link and note found, the note is edited; link without a note, a note
    // is added under the link's key; no link, a new key is drawn and both are added.
    const bool wTemVinculo = V.SearchKey("BDCODEMP;BDCHAVEYK", {Variant(n.Empresa), Variant(n.ChaveEntrada)});
    if (wTemVinculo) wChave = V.FN("BDCHAVERH").AsInteger();
    if (wChave > 0 && N.SearchKey("BDCODEMP;BDCHAVE", {Variant(n.Empresa), Variant(wChave)})) {
      N.Edit();
    } else {
      if (wChave <= 0) {
        TFolhaMetodosClient wFolha(&Conexao());
        wChave = wNotaINSS ? wFolha.GetChave_HDWF_EMP_TNOTASFISCAIS(n.Empresa, 1)
                           : wFolha.GetChave_HDWF_EMP_TNFCONT(n.Empresa, 1);
      }
      N.Append();
      N.FN("BDCODEMP").SetAsInteger(n.Empresa);
      N.FN("BDCHAVE").SetAsInteger(wChave);
    }
    N.FN("BDREFNF").SetAsInteger(n.Referencia);
    N.FN("BDNOTAFISCAL").SetAsString(n.NotaFiscal);
    N.FN("BDDATAEMINF").SetAsDateTime(n.DataEmissao);
    N.FN("BDTIPOLAN").SetAsInteger(100);
    if (wNotaINSS) {
      // Columns that may be missing from the staged table are looked up first and skipped when
      // absent; the others are taken as present.
      if (TField* f = N.FindField("BDCODTER")) f->SetAsInteger(n.CodTer);
      N.FN("BDVALNF").SetAsCurrency(wValor);
      if (TField* f = N.FindField("BDVALINSS")) f->SetAsCurrency(n.ValorINSS);
      N.FN("BDVALDESCNF").SetAsCurrency(n.ValorINSS);
      N.FN("BDPERCRETENCAONF").SetAsCurrency(GetPercRetencaoINSS(n.ValorINSS, wValor));
    } else {
      N.FN("BDTIPONF").SetAsInteger(0);
      N.FN("BDCODTER").SetAsInteger(n.CodTer);
      // As in the queued path, the contribution note's value is the withheld INSS, while the INSS
      // note above carries the base.
      N.FN("BDVALNF").SetAsCurrency(n.ValorINSS);
    }
    N.Post();
    if (!wTemVinculo) {
      V.Append();
      V.FN("BDCHAVERH").SetAsInteger(wChave);
      V.FN("BDCODEMP").SetAsInteger(n.Empresa);
      V.FN("BDCHAVEYK").SetAsInteger(n.ChaveEntrada);
      V.Post();
    }
    return;
  }
  // 5. Queued with the save.
  TContabilizacaoMGR& wContab = *Criar_Contabilizacao(100);
  const std::string wVinculo = wNotaINSS ? wVincINSS->GetTableNamePhysicist() : TabelaVinculoNFCont(wEntrada);
  // The map creates a missing entry with 0, which makes the AddNota methods look for a key. The
  // reference then stores their result, so another item or another save of the same entry uses the
  // same note. The link table is part of the map's key because the two kinds number their notes
  // separately.
  int& wChave = FChavesFolha[wVinculo + "|" + std::to_string(n.Empresa) + "|" + std::to_string(n.ChaveEntrada)];
  if (wNotaINSS)
    wChave = AddNotaINSSFolha(wContab, wVinculo.c_str(), n, wValor, GetPercRetencaoINSS(n.ValorINSS, wValor), wChave);
  else
    wChave = AddNotaContribuicaoFolha(wContab, n, wChave);
}

}  // namespace escrita
