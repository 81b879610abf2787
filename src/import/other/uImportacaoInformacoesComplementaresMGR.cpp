// The complementary information of notes import: see the header.

#include "import/other/uImportacaoInformacoesComplementaresMGR.h"

#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoInformacoesComplementaresMGR_ {

// Stamped as BDCODTIPO on each catalogue row staged here and compared again when staged rows are
// searched, so both uses must keep the same value.
constexpr int cOrigemInfComNotas = 133;
// The count must match exactly: LeLinha reads positions 0 to 10 without further bounds checks, and
// the free text is the last one.
constexpr size_t cValoresInfComNotas = 11;
const char* const cForaDoLayout = "Arquivo fora do layout padrão!";

// An integer once punctuation is removed; false for an empty value or one holding letters.
bool InteiroSemPontuacaoInfCom(const std::string& prTexto, int& prValor) {
  // Collects the digits alone, so "12.345-6" becomes "123456". A letter or a byte above the ASCII
  // range refuses the whole value instead of being skipped.
  std::string w;
  for (char c : prTexto) {
    if (c >= '0' && c <= '9') w += c;
    else if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) return false;
  }
  // Nine digits always fit a 32-bit int. Leading zeros count towards the limit, so "0000012345",
  // with ten digits, is refused although its value is small.
  return !w.empty() && w.size() <= 9 && TryStrToInt(w, prValor);
}

std::string DataNotaInfCom(TDateTime prData) { return FormatDateTime("dd/mm/yyyy", prData); }

}  // namespace uImportacaoInformacoesComplementaresMGR_

using namespace uImportacaoInformacoesComplementaresMGR_;

TImportacaoInformacoesComplementaresMGR::~TImportacaoInformacoesComplementaresMGR() { Libera(); }

TImportacaoInformacoesComplementaresMGR* TImportacaoInformacoesComplementaresMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoInformacoesComplementaresMGR(prOwner);
  w->Inicializa();
  return w;
}

// Sets the pointers to null without freeing them, so it belongs before CriaDAONodos; after it, the
// row sets would be lost to Libera. A null FTipoNota later reads as option 0, both kinds of note.
bool TImportacaoInformacoesComplementaresMGR::Inicializa() {
  const bool w = TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FTipoNota = nullptr;
  FObjListaDAOConsulta = nullptr;
  FCadInfComDAO = nullptr;
  FSaiInfComDAO = nullptr;
  FEntInfComDAO = nullptr;
  FLinhas.clear();
  return w;
}

// Can run repeatedly, since each pointer is null after its delete. CriaDAONodos calls it to drop
// the previous run's rows, and the destructor calls it at the end.
void TImportacaoInformacoesComplementaresMGR::Libera() {
  delete FSaiInfComDAO;
  FSaiInfComDAO = nullptr;
  delete FEntInfComDAO;
  FEntInfComDAO = nullptr;
  delete FCadInfComDAO;
  FCadInfComDAO = nullptr;
  delete FObjListaDAOConsulta;
  FObjListaDAOConsulta = nullptr;
  FSQL.reset();
  // Both hold keys that belong to the staged catalogue rows, so they go with them. A key left in
  // FChavesEditadas would make ConfirmaImportacao skip a row of the next run.
  FDicionario.clear();
  FChavesEditadas.clear();
}

// Starts by releasing the previous sets, so a second Execute on the same object begins empty. The
// sets are created without an owner, which leaves freeing them to Libera.
void TImportacaoInformacoesComplementaresMGR::CriaDAONodos() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
  Libera();
  FObjListaDAOConsulta = new TObjListaDAOConsulta(nullptr);
  // The rows stay in memory until the review confirms them.
  FSaiInfComDAO = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(nullptr, false, true, false);
  FSaiInfComDAO->SetDescricaoTreeViewImportacao("Lançamentos de saída");
  FEntInfComDAO = TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(nullptr, false, true, false);
  FEntInfComDAO->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
  FCadInfComDAO = TOKA_BASE_TCADINFCOMMGR::CreateMgr(nullptr, true, false, true);
  FCadInfComDAO->SetDescricaoTreeViewImportacao("Informações complementares");
  FObjListaDAOConsulta->Add(FCadInfComDAO);
}

// ---- reading -----------------------------------------------------------------------------------

bool TImportacaoInformacoesComplementaresMGR::LeLinha(const std::string& prLinha, TDadosArquivo& d,
                                                     std::string& prMotivo) {
  // There are three outcomes: false with a reason ends the run, true with Linha at 0 drops the
  // line quietly for the caller, and true with Linha kept hands it on for staging.
  const std::vector<std::string> v = TString_KVT::Split(prLinha, ',');
  if (v.size() != cValoresInfComNotas) {
    prMotivo = IntToStr(static_cast<int>(v.size())) + " valores, o leiaute pede 11";
    return false;
  }
  d.TipoMovimento = v[0];
  d.CNPJCFPCliente = v[1];
  d.Numero = v[2];
  d.UF = v[4];
  d.Serie = v[5];
  d.Especie = v[6];
  d.Modelo = v[7];
  // Cut to 255 first and trimmed afterwards, so blanks left at the cut go too. This trimmed form
  // is the key by which the text is looked up in the dictionary, the registry and the staged rows.
  d.DescComp = Trim(Copy(v[10], 1, 255));
  const std::string t = Trim(v[3]);
  // The length and digit tests come first, so std::stoi cannot throw. "20240315" gives 2024, 3 and
  // 15; "20240230" passes the digit test and is refused by TryEncodeDate.
  if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos ||
      !TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), d.Data)) {
    prMotivo = "data \"" + Trim(v[3]) + "\" não é uma data AAAAMMDD";
    return false;
  }
  // Out of the period or of the other kind of note: dropped before its numbers are read.
  if ((!FDataIni.IsEmpty() && d.Data < FDataIni) || (!FDataFim.IsEmpty() && d.Data > FDataFim)) {
    FInconsistencias->Add_Atencao("Informação complementar da nota fiscal " + d.Numero + " série " + d.Serie +
                                  ", fora da data informada no filtro, data da nota fiscal " + DataNotaInfCom(d.Data) + ".");
    // Zero marks the line as dropped, and Execute then leaves it out of FLinhas. Returning true
    // matters: false would treat a mere filter miss as a layout error and stop the whole import.
    d.Linha = 0;
    return true;
  }
  // 0 takes both kinds, 1 entries and 2 exits. Unlike a date outside the period, a line of the
  // unwanted kind is dropped without a message.
  const int wTipo = FTipoNota ? FTipoNota->ItemIndex() : 0;
  const std::string wKind = UpperCase(Trim(d.TipoMovimento));
  if ((wTipo == 1 && wKind != "E") || (wTipo == 2 && wKind != "S")) {
    d.Linha = 0;
    return true;
  }
  // The chain stops at the first bad number, so the reason names one field. prMotivo must arrive
  // empty, because the result is judged by whether it still is.
  if (!InteiroSemPontuacaoInfCom(v[2], d.NumeroInt)) prMotivo = "número \"" + Trim(v[2]) + "\" não é um número";
  else if (!InteiroSemPontuacaoInfCom(v[8], d.CodNat)) prMotivo = "natureza \"" + Trim(v[8]) + "\" não é um número";
  else if (!InteiroSemPontuacaoInfCom(v[9], d.CodInfCom)) prMotivo = "código \"" + Trim(v[9]) + "\" não é um número";
  return prMotivo.empty();
}

// Works in two passes: all lines are read and checked into FLinhas, and rows are staged only when
// none failed. A bad last line therefore costs no registry searches and no keys issued by the
// server.
void TImportacaoInformacoesComplementaresMGR::Execute() {
  FArquivoErrado = false;
  FInterrompido = false;
  FLinhasLidas = 0;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  CriaDAONodos();
  FLinhas.clear();
  FInconsistencias->Clear();
  SetCriaBarra(nullptr, 3);
  if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo informações complementares, aguarde...");
  const int wTotal = FSLArquivo.GetCount();
  try {
    // Phase 1: every line read; the first that is not of the layout ends the run.
    for (FSLArquivo.First(); !FSLArquivo.FEof; FSLArquivo.Next()) {
      if (Cancelado()) {
        FInterrompido = true;
        break;
      }
      // Counted before blank lines are skipped, so the number in an error message is the line's
      // real position in the file.
      ++FLinhasLidas;
      const std::string l = FSLArquivo.GetStr();
      if (Trim(l).empty()) continue;
      TDadosArquivo d;
      d.Linha = FLinhasLidas;
      std::string wMotivo;
      if (!LeLinha(l, d, wMotivo)) {
        FArquivoErrado = true;
        FInconsistencias->Add_Erro(std::string(cForaDoLayout) + " Linha " + IntToStr(FLinhasLidas) + ": " + wMotivo +
                                   "; nada foi importado.");
        if (!GetExecucaoDesassistida()) MessageDlgKVT(cForaDoLayout, mtError, {mbOK}, 0);
        break;
      }
      if (d.Linha > 0) FLinhas.push_back(std::move(d));
      if (FStatus && wTotal > 0) FStatus->setPrimaryStatusProgress(static_cast<int>(FLinhasLidas * 50LL / wTotal));
    }
    // Phase 2: each accepted line treated.
    if (!FArquivoErrado && !FInterrompido && !FLinhas.empty()) {
      // GetSQLNotaInfComp runs its queries on this object, so it must exist before the first line
      // is treated.
      FSQL.reset(TSQLMGR::CreateMgr(nullptr));
      for (size_t i = 0; i < FLinhas.size(); ++i) {
        if (Cancelado()) {
          FInterrompido = true;
          break;
        }
        SetDAOInformacaoComplementar(FLinhas[i]);
        // Progress here counts lines read plus lines treated over both totals. With 400 lines read
        // and 100 accepted, the first treated line shows 401 * 100 / 500 = 80 and the last shows
        // 100.
        if (FStatus)
          FStatus->setPrimaryStatusProgress(
              static_cast<int>((FLinhasLidas + i + 1) * 100LL / (wTotal + static_cast<long long>(FLinhas.size()))));
      }
    }
  } catch (...) {
    // The bar is closed on the failure path as well, and the exception goes on to the caller. The
    // call after the try block covers the normal path.
    SetFinalizaBarra();
    throw;
  }
  SetFinalizaBarra();
  // A file out of the layout or a stopped run stages nothing.
  if (FArquivoErrado || FInterrompido) {
    // Lines treated before an interruption may already have staged rows, so all three sets are
    // emptied and the review is not opened.
    FCadInfComDAO->pLimparDao();
    FSaiInfComDAO->pLimparDao();
    FEntInfComDAO->pLimparDao();
    return;
  }
  // Any one set with rows is enough to open the review. The inconsistency list may hold warnings
  // even when all three are empty, for instance when the whole file lies outside the period.
  if (!FCadInfComDAO->IsEmpty() || !FSaiInfComDAO->IsEmpty() || !FEntInfComDAO->IsEmpty()) {
    FImportacaoVazia = false;
    ChamaProcessoTreeView();
  } else {
    FImportacaoVazia = true;
    if (!GetExecucaoDesassistida()) DlgInfOk("Não há dados há serem importados");
  }
}

// ---- one line ----------------------------------------------------------------------------------

void TImportacaoInformacoesComplementaresMGR::AdicionaCadastro(int& K, int& C, const std::string& T, int prCodEmp,
                                                              bool prEdicao) {
  // K and C are passed by reference and filled for the caller when they come as 0. If the row is
  // already staged, the method returns without touching them; with K below 1 the text, company and
  // type alone decide the match.
  TOKA_BASE_TCADINFCOMMGR& m = *FCadInfComDAO;
  for (m.First(); !m.Eof(); m.Next())
    if (Trim(m.GetDESCINFCOM()) == T && m.GetCODEMP() == FCodEmp && m.GetCODTIPO() == cOrigemInfComNotas &&
        (K < 1 || m.GetORDEMINFCOM() == K))
      return;
  // Taken before Append, since the new row would change the count. With four rows staged, a text
  // without a code gets 5.
  const int wAntes = m.RecordCount();
  // A new text's key is issued by the application server: never "highest + staged + 1", which
  // another run importing at the same time would issue too.
  if (K < 1) K = m.GetOrdemCadInfComplementares();
  if (C == 0) C = wAntes + 1;
  m.Append();
  m.SetORDEMINFCOM(K);
  m.SetCODINFCOM(IntToStr(C));
  m.SetDESCINFCOM(T);
  // Without a company the column is left unset, and the insert in ConfirmaImportacao writes NULL
  // for a company that is not positive.
  if (prCodEmp > 0) m.SetCODEMP(prCodEmp);
  m.SetCODTIPO(cOrigemInfComNotas);
  if (TField* f = m.FindField("BDDESCMD5")) f->SetAsString(DigestoMD5InfComplementar(T));
  m.Post();
  // Remembers that this key came from the registry. ConfirmaImportacao passes over such rows,
  // because inserting them would store the same key twice.
  if (prEdicao) FChavesEditadas.insert(K);
}

// Resolves the text to its key K and code C, then stages the link to the note. The search goes
// from cheap to costly in meaning: texts already found in the registry, the registry itself, texts
// staged as new in this run, and last a new catalogue row.
void TImportacaoInformacoesComplementaresMGR::SetDAOInformacaoComplementar(const TDadosArquivo& d) {
  const std::string T = d.DescComp;
  int K = 0, C = 0;
  if (auto it = FDicionario.find(T); it != FDicionario.end()) {
    C = StrToIntDef(Trim(it->second.BDCODINFCOM), 0);
    K = it->second.BDORDEMINFCOM;
  } else {
    std::unique_ptr<TSQLMGR> wBusca(TSQLMGR::CreateMgr(nullptr));
    if (TOKA_BASE_TCADINFCOMMGR::GetExisteInformacaoComplementar(wBusca.get(), T, FCodEmp)) {
      const std::string wCod = TDAOFactory::CampoTexto(wBusca.get(), "BDCODINFCOM");
      C = StrToIntDef(Trim(wCod), 0);
      K = TDAOFactory::CampoInteiro(wBusca.get(), "BDORDEMINFCOM");
      const int wEmp = TDAOFactory::CampoInteiro(wBusca.get(), "BDCODEMP");
      AdicionaCadastro(K, C, T, wEmp, true);
      // Later lines with the same text take this entry and skip the registry query. Only registry
      // texts enter the dictionary; new ones are found again among the staged rows.
      FDicionario[T] = TCADINF{K, wCod};
    }
  }
  // Both at zero means that neither the dictionary nor the registry knew the text. When two lines
  // carry the same new text, the first creates the row and the second picks up its K and C here,
  // so one key serves both.
  if (K == 0 && C == 0) {
    TOKA_BASE_TCADINFCOMMGR& m = *FCadInfComDAO;
    bool wAchou = false;
    for (m.First(); !m.Eof() && !wAchou; m.Next())
      if (Trim(m.GetDESCINFCOM()) == T && m.GetCODEMP() == FCodEmp && m.GetCODTIPO() == cOrigemInfComNotas) {
        K = m.GetORDEMINFCOM();
        C = StrToIntDef(Trim(m.GetCODINFCOM()), 0);
        wAchou = true;
      }
    if (!wAchou) AdicionaCadastro(K, C, T, FCodEmp, false);
  }
  PreencheDadosMovInfCom(d, GetSQLNotaInfComp(d), C, K, T);
}

// Returns the note's key, or 0 when no note matches. Number, date and model must always match,
// while a blank series or species in the file adds no condition.
int TImportacaoInformacoesComplementaresMGR::GetSQLNotaInfComp(const TDadosArquivo& d) {
  const bool wEntrada = UpperCase(Trim(d.TipoMovimento)) == "E";
  TTextoSQL w("SELECT FIRST 1 M.BDCHAVE FROM ");
  w.Identificador(wEntrada ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI");
  w << " M JOIN OKA_BASE_TTABMODELOLAN ML ON ML.BDMODELO = M.BDMODELO";
  // Entries are also matched by participant, as different issuers can use the same note number on
  // the same day. For exits the company code in the filter already fixes the issuer.
  if (wEntrada) w << " JOIN VW_TTERCEIRO_SIMPLES T ON T.BDCODTER = M.BDCODTER";
  w << " WHERE M.BDCODEMP = " << FCodEmp << " AND M.BDNUMDOCINI = ";
  // The date outside the exits' index by company and date: the number's index finds the note.
  w.Literal(IntToStr(d.NumeroInt)) << " AND M.BDDATAEMISSAO + 0 = ";
  w.Data(d.Data) << " AND ML.BDMODELOSTR = ";
  w.Literal(Trim(d.Modelo));
  if (wEntrada) {
    // The participant's document as the registry writes it (masked) or by its digits.
    const std::string wDigitos = TString_KVT::GetRetornaSoNumeros(d.CNPJCFPCliente);
    w << " AND TRIM(T.BDCGCTER) IN (";
    w.Literal(Trim(d.CNPJCFPCliente)) << ", ";
    w.Literal(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDigitos)) << ", ";
    w.Literal(wDigitos) << ")";
  }
  if (!Trim(d.Serie).empty()) (w << " AND M.BDSERIE = ").Literal(Trim(d.Serie));
  if (!Trim(d.Especie).empty()) (w << " AND M.BDESPECIE = ").Literal(Trim(d.Especie));
  FSQL->CommandText(w.Texto());
  return FSQL->IsEmpty() ? 0 : FSQL->FN("BDCHAVE").AsInteger();
}

// The checks run in order: repeated among staged rows, then stored in the database, and only then
// is a row added. A line stopped by either check leaves a message and no row.
void TImportacaoInformacoesComplementaresMGR::PreencheDadosMovInfCom(const TDadosArquivo& d, int prNota, int C, int K,
                                                                    const std::string& T) {
  const std::string wKind = UpperCase(Trim(d.TipoMovimento));
  const int wTipo = FTipoNota ? FTipoNota->ItemIndex() : 0;
  // Stays null for a letter other than E or S, or for a kind the filter excludes; such a line gets
  // no movement row.
  TDAOFactory* m = wKind == "E" && (wTipo == 0 || wTipo == 1)   ? static_cast<TDAOFactory*>(FEntInfComDAO)
                   : wKind == "S" && (wTipo == 0 || wTipo == 2) ? static_cast<TDAOFactory*>(FSaiInfComDAO)
                                                                : nullptr;
  const std::string wNota = d.Numero + " série " + d.Serie;
  // 1. Repeated in the file.
  if (m)
    for (m->First(); !m->Eof(); m->Next())
      if (m->CampoInteiro("BDCODEMP") == FCodEmp && m->CampoInteiro("BDCHAVE") == prNota &&
          m->CampoInteiro("BDORDEMIC") == C && m->CampoInteiro("BDORDEMINFCOM") == K &&
          m->CampoTexto("BDDESCCOMPIC") == T) {
        FInconsistencias->Add_Atencao("Informação complementar repetida no arquivo, nota fiscal " + wNota + ", do dia " +
                                      DataNotaInfCom(d.Data) + ", informação complementar " + IntToStr(C) + ".");
        return;
      }
  // 2. Stored already (the note's order of the same code taken by another text is no place either).
  if (prNota > 0 && C != 0 && K != 0 && !T.empty() && (wKind == "E" || wKind == "S")) {
    TTextoSQL q("SELECT BDORDEMINFCOM, BDDESCCOMPIC FROM ");
    q.Identificador(wKind == "E" ? "OKA_EMP_TMOVENTINFCOM" : "OKA_EMP_TMOVSAIINFCOM");
    q << " WHERE BDCODEMP = " << FCodEmp << " AND BDCHAVE = " << prNota << " AND BDORDEMIC = " << C;
    const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    if (!l.empty()) {
      // The columns follow the SELECT: key first, text second. If the note holds code 5 with the
      // same key and text, the line is a harmless repeat and gets a warning; code 5 with another
      // key or text is a conflict and gets an error.
      if (l[0][0].AsInt64Def() == K && l[0][1].AsStringDef() == T)
        FInconsistencias->Add_Atencao("Informação complementar código " + IntToStr(C) + ", já consta na nota fiscal " +
                                      wNota + ", do dia " + DataNotaInfCom(d.Data) + ".");
      else
        FInconsistencias->Add_Erro("Informação complementar código " + IntToStr(C) + " da nota fiscal " + wNota +
                                   ", do dia " + DataNotaInfCom(d.Data) +
                                   ": a nota já tem outra informação com esse código; a linha não foi importada.");
      return;
    }
  }
  if (!m) return;
  // An attended run shows the missing note through the marked row in the review. Without a screen
  // nobody sees that mark, so the error is written to the list as well.
  if (prNota == 0 && GetExecucaoDesassistida())
    FInconsistencias->Add_Erro("Informação complementar da nota fiscal " + wNota + ", do dia " + DataNotaInfCom(d.Data) +
                               ": nota fiscal não encontrada; a linha não foi importada.");
  m->Append();
  m->FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  m->FieldByName("BDCHAVE").SetAsInteger(prNota);
  m->FieldByName("BDORDEMIC").SetAsInteger(C);
  m->FieldByName("BDORDEMINFCOM").SetAsInteger(K);
  m->FieldByName("BDDESCCOMPIC").SetAsString(T);
  // The row is staged even without a note, carrying key 0 and this mark where the set has the
  // column. ConfirmaImportacao stores no row whose key is still 0.
  if (prNota == 0)
    if (TField* f = m->FindField("BDINCONSISTENTE")) f->SetAsInteger(1);
  m->Post();
}

// ---- review and confirmation -------------------------------------------------------------------

void TImportacaoInformacoesComplementaresMGR::ChamaProcessoTreeView() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::ChamaProcessoTreeView();
  // The review receives these same objects, not copies, and ConfirmaImportacao later reads them
  // again. They must stay alive until then, so neither Libera nor a new Execute may run in
  // between.
  FListaDAO = {FCadInfComDAO, FSaiInfComDAO, FEntInfComDAO};
  const TObjetoTela wVazio(static_cast<TComponent*>(nullptr));
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      "TfrImportacaoInformacoesComplementaresTreeView", GetDonoExecucao() ? GetDonoExecucao() : Owner(),
      {FCadInfComDAO, FSaiInfComDAO, FEntInfComDAO},
      {wVazio, TObjetoTela(FInconsistencias), TObjetoTela::Inteiro(FCodEmp)}, FCadInfComDAO);
}

// Writes what the review left in the sets and returns the number of note links inserted; catalogue
// rows are not counted.
int TImportacaoInformacoesComplementaresMGR::ConfirmaImportacao() {
  // Checked before the transaction opens, so stopping at this point leaves nothing to undo.
  if (PontoInterrupcao("confirmacao")) throw EInterrompido("nada foi gravado.");
  TConexaoBanco& c = TConexaoBanco::Atual();
  int wGravadas = 0;
  TEscopoTransacao wTransacao(c);
  {
    // The catalogue goes first, because the movement rows below refer to its texts by
    // BDORDEMINFCOM.
    TOKA_BASE_TCADINFCOMMGR& m = *FCadInfComDAO;
    for (m.First(); !m.Eof(); m.Next()) {
      if (FChavesEditadas.count(m.GetORDEMINFCOM())) continue;
      TTextoSQL w("INSERT INTO OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM, BDCODTIPO, BDDESCINFCOM, "
                  "BDDESCMD5) VALUES (");
      w << m.GetORDEMINFCOM() << ", ";
      if (m.GetCODEMP() > 0) w << m.GetCODEMP();
      else w << "NULL";
      w << ", ";
      w.Literal(m.GetCODINFCOM()) << ", " << m.GetCODTIPO() << ", ";
      w.Literal(m.GetDESCINFCOM()) << ", ";
      // Computed from the text as it stands now rather than read from the staged digest, so the
      // two agree even if the row's text changed after staging.
      w.Literal(DigestoMD5InfComplementar(m.GetDESCINFCOM())) << ")";
      c.ExecSQL(w.Texto());
    }
  }
  for (TDAOFactory* m : {static_cast<TDAOFactory*>(FEntInfComDAO), static_cast<TDAOFactory*>(FSaiInfComDAO)}) {
    const bool wEntrada = m == FEntInfComDAO;
    for (m->First(); !m->Eof(); m->Next()) {
      if (m->CampoInteiro("BDCHAVE") <= 0) continue;
      TTextoSQL w("INSERT INTO ");
      w.Identificador(wEntrada ? "OKA_EMP_TMOVENTINFCOM" : "OKA_EMP_TMOVSAIINFCOM");
      w << " (BDCODEMP, BDCHAVE, BDORDEMIC, BDORDEMINFCOM, BDDESCCOMPIC) VALUES (" << m->CampoInteiro("BDCODEMP") << ", "
        << m->CampoInteiro("BDCHAVE") << ", " << m->CampoInteiro("BDORDEMIC") << ", " << m->CampoInteiro("BDORDEMINFCOM")
        << ", ";
      w.Literal(m->CampoTexto("BDDESCCOMPIC")) << ")";
      c.ExecSQL(w.Texto());
      ++wGravadas;
    }
  }
  // Reached only after both the catalogue and the movement inserts went through, so they are
  // committed together.
  wTransacao.Commit();
  return wGravadas;
}

}  // namespace escrita
