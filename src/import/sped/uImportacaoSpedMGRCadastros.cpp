// The registry registers of block 0 (0150, 0190, 0200, 0400, 0460) and the participant of a
// document, of the SPED importer.

#include <algorithm>
#include <map>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/headers/Observacao.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRCadastros_ {

// The registry's origin of products read from a file's exits.
constexpr int cOrigemProdutoSaida = 2;
// Columns of a 0150 line kept by the dispatcher (field 2 first).
constexpr size_t cPartCod = 0, cPartNome = 1, cPartCNPJ = 3, cPartCPF = 4, cPartMun = 6;
// Brazil in the central bank's table of countries (0150 COD_PAIS).
constexpr int cCodigoBrasil = 1058;

// Blank, signed, decimal or overlong text gives 0, so callers treat 0 as "no code". The limit of
// nine digits keeps std::stoi within int (999999999 still fits) and so from throwing. "0058" gives
// 58, "12,5" gives 0.
int InteiroSped(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9) return 0;
  return std::stoi(t);
}

// The kept 0150 rows may be shorter than the column asked for; a missing column reads as empty,
// the same as a blank one.
std::string CampoLinha(const std::vector<std::string>& prLinha, size_t prIndice) {
  return prIndice < prLinha.size() ? prLinha[prIndice] : std::string();
}

}  // namespace uImportacaoSpedMGRCadastros_

using namespace uImportacaoSpedMGRCadastros_;

// Loads the company's settings with three queries. None of them has to find a row: each field gets
// a value either way, so nothing stays from a company read before.
void TImportacaoSpedMGR::LeParametrosEmpresa() {
  TConexaoBanco& c = TConexaoBanco::Atual();
  TTextoSQL w("SELECT UF.BDSIGLAUF, E.BDPERFILSPED FROM TEMPRESAS E LEFT OUTER JOIN TUF UF ON UF.BDCODUF = E.BDCODUF "
              "WHERE E.BDCODEMP = ");
  w << FCodEmp;
  const auto l = c.ConsultaSQL(w.Texto());
  FUFIsMG = !l.empty() && UpperCase(Trim(l[0][0].AsStringDef())) == "MG";
  // -1 stands for a profile not informed, which keeps it apart from a stored 0.
  FPerfilSped = l.empty() || l[0][1].IsNull() ? -1 : static_cast<int>(l[0][1].AsInt64Def());
  const TDateTime d = GetDataIni();
  TTextoSQL p("SELECT BDLANPROENT, BDLANPROSAI FROM OKA_SP_LANCAMENTOS(");
  // The procedure takes the period as year and month in one number: a file starting in March 2024
  // asks for 2024 * 100 + 3 = 202403. The same form is used for the reference month of the
  // participants and products below.
  p << (YearOf(d) * 100 + MonthOf(d)) << ", " << FCodEmp << ")";
  const auto r = c.ConsultaSQL(p.Texto());
  // Only the text TRUE counts, in any case and with blanks around it; NULL or other text is false.
  auto wVerdade = [](const Variant& v) { return !v.IsNull() && SameText(Trim(v.AsStringDef()), "TRUE"); };
  FLancaProdEnt = !r.empty() && wVerdade(r[0][0]);
  FLancaProdSai = !r.empty() && wVerdade(r[0][1]);
  // The C190 rows' reductions and ICMS values.
  TTextoSQL e("SELECT BDCODENQFED, BDREDBCICMSENT, BDREDBCICMSSAI, BDIMPORTARVALORESICMSSN FROM TEMPRESAS WHERE "
              "BDCODEMP = ");
  e << FCodEmp;
  const auto x = c.ConsultaSQL(e.Texto());
  auto wMoeda = [](const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
  const int wEnq = x.empty() || x[0][0].IsNull() ? 0 : static_cast<int>(x[0][0].AsInt64Def());
  FEmpresaSimples = wEnq == 1 || wEnq == 2;
  FRedBCICMSEnt = x.empty() ? Currency() : wMoeda(x[0][1]);
  FRedBCICMSSai = x.empty() ? Currency() : wMoeda(x[0][2]);
  // The company's column matters only when BDCODENQFED is 1 or 2; then NULL counts as no. With
  // another code, or with no company row, the result is true without looking at the column.
  FImportarValICMSSN = !FEmpresaSimples || (!x.empty() && wVerdade(x[0][3]));
}

// ---- 0150 -----------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosParticipantes() {
  // Stages the registry row of one 0150 line, then remembers under the file's participant code
  // what the documents will need, since a document line names its participant by that code alone.
  TImportacaoCadTerceiros* t = FImportacaoCadTerceiros;
  if (!t) return;
  t->InicializaVariaveis();
  const TDateTime d = GetDataIni();
  t->SetRefEmp(YearOf(d) * 100 + MonthOf(d));
  // One property holds either document: the CNPJ if the line has it, else the CPF. With both blank
  // it stays empty, which the test for a participant abroad below depends on.
  const std::string wCNPJ = !Trim(Campo(5)).empty() ? Trim(Campo(5)) : Trim(Campo(6));
  t->SetCNPJ(wCNPJ);
  t->SetNome(Trim(Campo(3)));
  t->SetApelido(Trim(Campo(3)));
  t->SetEndereco(Trim(Campo(10)));
  t->SetNumero(Trim(Campo(11)));
  t->SetComplemento(Trim(Campo(12)));
  t->SetBairro(Trim(Campo(13)));
  t->SetIE(Trim(Campo(7)));
  t->SetCodCid(InteiroSped(Campo(8)));
  // The country (COD_PAIS, the central bank's code the registry keeps too); a participant of
  // another country without CNPJ or CPF is one abroad, known by its name, in the state of abroad.
  const int wPais = InteiroSped(Campo(4));
  // A blank or unreadable country gives 0 and is not passed on, so it neither sets a country nor
  // makes the participant one abroad.
  if (wPais > 0) t->SetCodPais(wPais);
  if (wPais > 0 && wPais != cCodigoBrasil && wCNPJ.empty()) t->SetSiglaUF("EX");
  t->SetCodTipo(GetCodTipoSped());
  const std::string wCodigo = Trim(Campo(2));
  const int wCodTer = t->SetRegistro();
  // The first line of a code that gets a registry code wins. A line whose SetRegistro gives none
  // leaves the entry free, so a later line with the same code can still fill it.
  // SetParticipanteAtual searches this map first.
  if (wCodTer > 0 && !FCodigosParticipantesArquivo.count(wCodigo)) FCodigosParticipantesArquivo[wCodigo] = wCodTer;
  // These maps are filled even when SetRegistro gave no code. The three share one test, so the
  // document, the registration and the city of a code come from the same line.
  if (!FParticipantesImportados.count(wCodigo)) {
    FParticipantesImportados[wCodigo] = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(t->GetCNPJ());
    FParticipantesImportadosIE[wCodigo] = Trim(Campo(7));
    FParticipantesImportadosMun[wCodigo] = InteiroSped(Campo(8));
  }
}

// ---- 0190, 0200 -------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetLancaUnidadeMedida(const std::string& prApelido, const std::string& prDescricao) {
  // Adds a unit only if neither the DAO's rows nor the table have it. Both searches compare
  // trimmed capitals, so "kg " and "KG" are the same unit.
  TDAOFactory* U = FUnidadeMedidaDAO;
  const std::string wSigla = UpperCase(Trim(prApelido));
  if (!U || !ImportaCadastroProduto() || wSigla.empty()) return;
  for (U->First(); !U->Eof(); U->Next()) {
    if (UpperCase(Trim(TDAOFactory::CampoTexto(U, "BDAPEUNIMED"))) == wSigla) return;
  }
  TTextoSQL s("SELECT FIRST 1 U.BDCODUNIMED FROM TUNIDADEMEDIDA U WHERE UPPER(TRIM(U.BDAPEUNIMED)) = ");
  s.Literal(wSigla);
  if (!U->Conexao().ValorSQL(s.Texto()).IsNull()) return;
  const int wCodigo = CodigoNovoUnidadeMedida(*U);
  U->Append();
  U->FieldByName("BDCODUNIMED").SetAsInteger(wCodigo);
  U->FieldByName("BDAPEUNIMED").SetAsString(CortaTextoUtf8(wSigla, 6));  // 0190 UNID: six characters
  const std::string wDescricao = AnsiUpperCase(Trim(prDescricao));
  // Without a description the unit's abbreviation takes its place. The text is cut to the size the
  // column declares, and a dataset without the column is left as it is.
  if (TField* f = U->FindField("BDDESCUNIMED")) f->SetAsString(CortaTextoUtf8(wDescricao.empty() ? wSigla : wDescricao, f->Size()));
  U->Post();
}

void TImportacaoSpedMGR::SetDadosUnidadesMedidas() { SetLancaUnidadeMedida(Campo(2), Campo(3)); }

void TImportacaoSpedMGR::SetDadosProdutos() {
  TImportacaoCadProdutos* p = FImportacaoCadProdutos;
  if (!p || !ImportaCadastroProduto()) return;
  CheckWriteProduto(false);
  p->InicializaVariaveis();
  // The converted code, not the raw field, goes to the writer and keys FListaNCM and FListaCodEx;
  // a search in those lists has to use the same conversion.
  const std::string wCodigo = GetCodigoItemArquivo(Campo(2));
  p->SetCodProdLay(wCodigo);
  p->SetCodEmpLay(FCodEmp);
  const TDateTime d = GetDataIni();
  p->SetRefProdLay(YearOf(d) * 100 + MonthOf(d));
  p->SetDescProdLay(AnsiUpperCase(Campo(3)));
  p->SetApelidoLay(AnsiUpperCase(Campo(3)));
  p->SetApeUnimedLay(UpperCase(Campo(6)));
  // Puts the product's unit in the registry before the product is written, so a file with no 0190
  // line for that unit still gets it.
  SetLancaUnidadeMedida(Campo(6));
  const int wNCM = InteiroSped(Campo(8)), wEx = InteiroSped(Campo(9));
  p->SetNCMProdLay(wNCM);
  // The product keeps this field as text and FListaCodEx as a number: "01" goes to the writer as
  // "01" and to the list as 1.
  if (!Trim(Campo(9)).empty()) p->SetCodExLay(Trim(Campo(9)));
  p->SetCodTipoLay(GetCodTipoSped());
  p->SetTipoItemLay(UpperCase(Trim(Campo(7))));
  p->SetOrigemProduto(cOrigemProdutoSaida);
  // The optional fields are passed only when filled, so that a blank one keeps what
  // InicializaVariaveis left instead of becoming a 0 or an empty text that looks informed.
  if (!Trim(Campo(10)).empty()) p->SetCodGenLay(Trim(Campo(10)));
  if (!Trim(Campo(11)).empty()) p->SetCodSerLay(InteiroSped(Campo(11)));
  p->SetCodigoEANLay(Trim(Campo(4)));
  if (!Trim(Campo(12)).empty()) p->SetAliqICMSLay(GetValorCurr(Campo(12)));
  if (!Trim(Campo(13)).empty()) p->SetCESTLay(Trim(Campo(13)));
  // The longer lines some files carry: the nature of the credit base (field 25) and the situation
  // code (field 24); a line of 25 fields or fewer has neither.
  if (FArrCampos.size() > 26 && !Trim(Campo(25)).empty()) {
    // Field 24 is read only when field 25 is filled: a line with a situation code but no nature of
    // the credit base gives neither to the product.
    p->SetCODNATBCRECLay(InteiroSped(Campo(25)));
    if (!Trim(Campo(24)).empty()) p->SetCODCSTLay(Trim(Campo(24)));
    FCampo25Prod = true;
  }
  // The writer gets the list of findings only when the products box is checked, otherwise null.
  p->SetInconsistencias(GetCheckBoxChecked(FEditCkProdutos) ? GetInconsistenciasKVT() : nullptr);
  p->SetRegistro(true);
  ++FPacoteProduto.FContador;
  // emplace keeps the first value of a code. If a code comes with NCM 100 and again with 200, the
  // writer receives both lines but the list still answers 100.
  FListaNCM.emplace(wCodigo, wNCM);
  FListaCodEx.emplace(wCodigo, wEx);
}

// ---- 0460 -------------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosObservacoes() {
  // Stages one observation of the file under the company and the file's own code, the pair by
  // which SetCodigoObservacao finds it again.
  if (!FObservacaoDAO || !FImportacaoObservacao) return;
  TImportacaoObservacao& o = *FImportacaoObservacao;
  o.InicializaVariaveis();
  o.SetObservacaoMGR(FObservacaoDAO);
  o.SetCodEmpLay(FCodEmp);
  o.SetCodExpLay(Campo(2));
  o.SetNomeObsLay(Campo(3));
  o.SetTipoObsLay(0);
  o.SetCodTipoLay(GetCodTipoSped());
  // The provisional codes of a pass continue after the highest code of the observations of origin
  // 147 (the codes the confirmation replaces by the final ones).
  if (FObservacaoDAO->GetSequencialObservacao() == 0) {
    // Asked only while the counter is 0, and before SetRegistro so that the first observation is
    // already numbered from it. If the highest code is 5000, the counter starts at 5000; with no
    // such rows it stays 0.
    const Variant m = TConexaoBanco::Atual().ValorSQL("SELECT MAX(BDCODOBS) FROM OKA_BASE_TOBSERVACAO WHERE BDCODTIPO = 147");
    if (!m.IsNull() && m.AsInt64Def() > 0) FObservacaoDAO->SetSequencialObservacao(static_cast<int>(m.AsInt64Def()));
  }
  o.SetRegistro();
  // Can be read only after SetRegistro: the line brings the file's code, not the registry's.
  FCODOBS = o.GetCodObsLay();
  CheckWriteObservacao(false);
}

// ---- The participant of a document ---------------------------------------------------------------------

namespace uImportacaoSpedMGRCadastros_ {

// The state of a city, looked up once a run (prCache: the answers of the run).
std::string SiglaUFCidade(int prCodCid, std::map<int, std::string>& prCache) {
  // A participant without a city costs no query and has no state here; SiglaUFParticipante relies
  // on that empty answer to try the registry row.
  if (prCodCid <= 0) return {};
  if (auto i = prCache.find(prCodCid); i != prCache.end()) return i->second;
  TTextoSQL w("SELECT UF.BDSIGLAUF FROM TCIDADE C JOIN TUF UF ON UF.BDCODUF = C.BDCODUF WHERE C.BDCODCID = ");
  w << prCodCid;
  const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
  // An empty answer is kept too, so a city with no state is also asked only once.
  return prCache[prCodCid] = v.IsNull() ? std::string() : Trim(v.AsStringDef());
}

// The state of a registered participant: its city's, else the registry row's own (a participant
// abroad has no city, its state is "EX").
std::string SiglaUFParticipante(TDAOFactory* prTerceiro, int prCodCid, std::map<int, std::string>& prCache) {
  // prTerceiro must be positioned on the participant's row, because the fallback reads BDCODUF
  // from the current record.
  std::string w = SiglaUFCidade(prCodCid, prCache);
  if (!w.empty() || !prTerceiro) return w;
  const int wUF = TDAOFactory::CampoInteiro(prTerceiro, "BDCODUF");
  if (wUF <= 0) return w;
  TTextoSQL q("SELECT BDSIGLAUF FROM TUF WHERE BDCODUF = ");
  q << wUF;
  const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
  return v.IsNull() ? std::string() : Trim(v.AsStringDef());
}

}  // namespace uImportacaoSpedMGRCadastros_

// Fills the current participant from the code on a document line. The sources are tried in order:
// the default of model 65 when the code is blank, the map filled by the 0150 lines, then the CNPJ
// or CPF of the file's line. If all fail FCodTerAtu stays 0, and SetDadosC100 then turns to its
// own default participant.
void TImportacaoSpedMGR::SetParticipanteAtual(const std::string& prCodPart, const std::string& prModelo) {
  // Nothing of the participant of the document before stays (its CNPJ and registration neither).
  FAltCodTer = FCodTerAtu = FCodCidTer = 0;
  FNomeTer.clear();
  FSiglaUFTer.clear();
  FCGCTerAtu.clear();
  FIETerAtu.clear();
  const std::string wCodigo = Trim(prCodPart);
  // The registry row of a participant code (staged or stored) becomes the current participant.
  auto wAssume = [this](int prCodTer, bool prComIE) {
    // Nothing is written until the row is found, so a false return leaves the fields cleared for
    // the next source.
    TDAOFactory* t = FParticipanteDAO;
    if (!t || prCodTer <= 0 || !t->SearchKey("BDCODTER", {Variant(prCodTer)})) return false;
    FCodTerAtu = prCodTer;
    FCGCTerAtu = TDAOFactory::CampoTexto(t, "BDCGCTER");
    FAltCodTer = 1;
    FNomeTer = TDAOFactory::CampoTexto(t, "BDNOMETER");
    FCodCidTer = TDAOFactory::CampoInteiro(t, "BDCODCID");
    // A participant abroad keeps its state "EX": staged exits find it by that state and its name.
    FSiglaUFTer = SiglaUFParticipante(t, FCodCidTer, FSiglasUFCidades);
    if (prComIE) FIETerAtu = TDAOFactory::CampoTexto(t, "BDIETER");
    return true;
  };
  // The document serves only to find the code; wAssume then fills the fields, so both routes give
  // the same result.
  auto wPorDocumento = [this, &wAssume](const std::string& prDocumento, bool prComIE) {
    TDAOFactory* t = FParticipanteDAO;
    if (!t || Trim(prDocumento).empty() || !t->SearchKey("BDCGCTER", {Variant(prDocumento)})) return false;
    return wAssume(TDAOFactory::CampoInteiro(t, "BDCODTER"), prComIE);
  };
  // A blank code with another model goes to the other branch. With no default configured the
  // participant stays cleared.
  if (wCodigo.empty() && prModelo == "65") {
    // The default participant of NFC-e documents.
    const int wCod = GetEditCodigoValor(FEditCodTerModelo65);
    if (wCod > 0) {
      // The default participant is read straight from the table, not through FParticipanteDAO,
      // whose position does not change here.
      TTextoSQL w("SELECT BDCGCTER, BDNOMETER, BDCODCID, BDIETER FROM TTERCEIRO WHERE BDCODTER = ");
      w << wCod;
      const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
      if (!l.empty()) {
        FCodTerAtu = wCod;
        FCGCTerAtu = Trim(l[0][0].AsStringDef());
        FAltCodTer = 1;
        FNomeTer = Trim(l[0][1].AsStringDef());
        FCodCidTer = l[0][2].IsNull() ? 0 : static_cast<int>(l[0][2].AsInt64Def());
        FSiglaUFTer = SiglaUFCidade(FCodCidTer, FSiglasUFCidades);
        FIETerAtu = Trim(l[0][3].AsStringDef());
      }
    }
  } else {
    // The second test matters as well: a code in the map whose row the DAO no longer finds still
    // gets its chance by document.
    const auto i = FCodigosParticipantesArquivo.find(wCodigo);
    if (i == FCodigosParticipantesArquivo.end() || !wAssume(i->second, true)) {
      // The file's 0150 line of the code, by its CNPJ (else CPF) as the registry keeps it.
      for (const auto& l : FCdsParticipantes) {
        if (CampoLinha(l, cPartCod) != wCodigo) continue;
        const std::string wDoc =
            !Trim(CampoLinha(l, cPartCNPJ)).empty() ? Trim(CampoLinha(l, cPartCNPJ)) : Trim(CampoLinha(l, cPartCPF));
        wPorDocumento(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc), true);
        // Only the first line of the code is tried, even when its document is not in the registry.
        break;
      }
    }
  }
  // Segregation by CFOP: a participant not registered stays the file's.
  if (wIsSegregacao && FCodTerAtu <= 0) {
    for (const auto& l : FCdsParticipantes) {
      if (CampoLinha(l, cPartCod) != wCodigo) continue;
      FNomeTer = Trim(CampoLinha(l, cPartNome));
      FCodCidTer = InteiroSped(CampoLinha(l, cPartMun));
      break;
    }
    // The file's own code serves as the participant's number: "000123" becomes 123, while a code
    // with letters gives 0.
    FCodTerAtu = InteiroSped(wCodigo);
    // The header writers keep that participant of the file.
    for (TImportacaoLancamentoEntSai* e : {static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoEntrada),
                                           static_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamentoSaida)})
      if (e) {
        // SetDadosC100 turns both flags off before it calls this method, so they hold for the
        // current document only. Moving that reset after the call would undo them.
        e->SetManterParticipanteSegreg(true);
        e->SetIsSegregacao(true);
      }
  }
}

// The counterpart of SetParticipanteAtual for lines that give a CNPJ or CPF instead of a code. It
// searches the registry by the document as given, then as TrataCPFCNPJ writes it, and last through
// the file's 0150 lines. The earlier participant is cleared even when nothing is found.
void TImportacaoSpedMGR::SetParticipanteAtualCNPJ(const std::string& prCNPJ) {
  FAltCodTer = FCodTerAtu = FCodCidTer = 0;
  FNomeTer.clear();
  FSiglaUFTer.clear();
  FCGCTerAtu.clear();
  FIETerAtu.clear();
  TDAOFactory* t = FParticipanteDAO;
  if (!t) return;
  auto wAssume = [this, t](const std::string& prDocumento) {
    if (Trim(prDocumento).empty() || !t->SearchKey("BDCGCTER", {Variant(prDocumento)})) return false;
    FCodTerAtu = TDAOFactory::CampoInteiro(t, "BDCODTER");
    FCGCTerAtu = TDAOFactory::CampoTexto(t, "BDCGCTER");
    FAltCodTer = 1;
    FNomeTer = TDAOFactory::CampoTexto(t, "BDNOMETER");
    FCodCidTer = TDAOFactory::CampoInteiro(t, "BDCODCID");
    FSiglaUFTer = SiglaUFCidade(FCodCidTer, FSiglasUFCidades);
    return true;
  };
  const std::string wDoc = Trim(prCNPJ);
  if (wAssume(wDoc) || wAssume(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(wDoc))) return;
  // The length tells which column to compare: 14 characters for a CNPJ, 11 for a CPF. Another
  // length, such as a CNPJ with its punctuation (18), ends the search here.
  const size_t wColuna = wDoc.size() == 14 ? cPartCNPJ : wDoc.size() == 11 ? cPartCPF : std::string::npos;
  if (wColuna == std::string::npos) return;
  // The 0150 line may write the document either way, so the whole list is read for the plain form
  // before the other is tried.
  for (const std::string& wBusca : {wDoc, TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(wDoc)}) {
    for (const auto& l : FCdsParticipantes) {
      if (Trim(CampoLinha(l, wColuna)) != wBusca) continue;
      // A line found by its CPF may also have a CNPJ, and then the CNPJ is searched, because
      // SetDadosParticipantes registers the participant under it.
      const std::string wArq =
          !Trim(CampoLinha(l, cPartCNPJ)).empty() ? Trim(CampoLinha(l, cPartCNPJ)) : Trim(CampoLinha(l, cPartCPF));
      wAssume(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wArq));
      // The first matching line ends the search whether or not the registry has its document.
      return;
    }
  }
}

// ---- Codes of the file in other registers ---------------------------------------------------------------

namespace uImportacaoSpedMGRCadastros_ {

// Positions the registry on the participant of a CPF/CNPJ, as given or as the registry keeps it.
bool ProcuraDocumento(TDAOFactory* prTerceiros, const std::string& prCNPJ) {
  // On success the DAO stays on the row found, and the callers read their columns from there;
  // another search on the same DAO in between would change the participant they read.
  const std::string w = Trim(prCNPJ);
  if (!prTerceiros || w.empty()) return false;
  return prTerceiros->SearchKey("BDCGCTER", {Variant(w)}) ||
         prTerceiros->SearchKey("BDCGCTER", {Variant(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(w))});
}

}  // namespace uImportacaoSpedMGRCadastros_

// Registers a participant known only by its document. It does nothing when the participants box is
// unchecked or the registry already has the document, so it can be called for each line that names
// one.
void TImportacaoSpedMGR::RegistraParticipanteDocumento(const std::string& prCNPJ, const std::string& prIE,
                                                      int prCodCid) {
  TImportacaoCadTerceiros* t = FImportacaoCadTerceiros;
  const std::string wCNPJ = Trim(prCNPJ);
  if (!t || wCNPJ.empty() || !GetCheckBoxChecked(FEditCkParticipantes) || ProcuraDocumento(FParticipanteDAO, wCNPJ))
    return;
  t->InicializaVariaveis();
  const TDateTime d = GetDataIni();
  t->SetRefEmp(YearOf(d) * 100 + MonthOf(d));
  t->SetCNPJ(wCNPJ);
  // No name comes with the document, so its masked form stands as both name and short name.
  const std::string wNome = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wCNPJ);
  t->SetNome(wNome);
  t->SetApelido(wNome);
  t->SetIE(Trim(prIE));
  if (prCodCid > 0) t->SetCodCid(prCodCid);
  t->SetCodTipo(GetCodTipoSped());
  t->SetRegistro();
}

// 1 only for a participant whose row the DAO reports as inserted; 0 covers the unchecked box, a
// document not found and a row that was not inserted. The search moves FParticipanteDAO.
int TImportacaoSpedMGR::GetAltCodTer(const std::string& prCNPJ) {
  if (!GetCheckBoxChecked(FEditCkParticipantes) || !ProcuraDocumento(FParticipanteDAO, prCNPJ)) return 0;
  return FParticipanteDAO->GetRegistroInserido() ? 1 : 0;
}

// Copies the participant's code, origin flag, name and document into the current record of
// prDestino. The record is neither opened nor posted here: the caller does both. Columns the
// destination lacks are skipped, and a document not found leaves the record untouched.
void TImportacaoSpedMGR::SetCodigoTerceiro(TDAOFactory* prDestino, const std::string& prCNPJ,
                                           const std::string& prCampoCNPJ, const std::string& prCampoNome,
                                           const std::string& prCampoAlt, const std::string& prCampoCodigo) {
  TDAOFactory* t = FParticipanteDAO;
  if (!prDestino || !ProcuraDocumento(t, prCNPJ)) return;
  const int wCodTer = TDAOFactory::CampoInteiro(t, "BDCODTER");
  const bool wEncenado = t->GetRegistroInserido();
  std::string wNome = TDAOFactory::CampoTexto(t, "BDNOMETER");
  // The name in the reference registry takes precedence over the participant's own, unless it is
  // empty.
  if (FRefParticipanteDAO && FRefParticipanteDAO->SearchKey("BDCODTER", {Variant(wCodTer)}))
    if (const std::string n = TDAOFactory::CampoTexto(FRefParticipanteDAO, "BDNOMETER"); !n.empty()) wNome = n;
  if (TField* f = prDestino->FindField(prCampoCodigo)) f->SetAsInteger(wCodTer);
  if (TField* f = prDestino->FindField(prCampoAlt)) f->SetAsInteger(wEncenado ? 1 : 0);
  // The two empty column names differ in meaning: an empty prCampoNome means BDNOMETER, while an
  // empty prCampoCNPJ means the document is not copied.
  if (TField* f = prDestino->FindField(prCampoNome.empty() ? std::string("BDNOMETER") : prCampoNome))
    f->SetAsString(CortaTextoUtf8(wNome, f->Size()));
  if (!prCampoCNPJ.empty())
    if (TField* f = prDestino->FindField(prCampoCNPJ)) f->SetAsString(TDAOFactory::CampoTexto(t, "BDCGCTER"));
}

// Gives the registry code and text of an observation the file cites. On false the three output
// parameters keep what the caller had in them, so the result must be tested before they are used.
bool TImportacaoSpedMGR::SetCodigoObservacao(int& prCodigo, int& prAltCodigo, const std::string& prCodigoArquivo,
                                             std::string& prTexto) {
  const std::string wCodigo = Trim(prCodigoArquivo);
  if (wCodigo.empty() || !FObservacaoDAO || !GetCheckBoxChecked(FEditCkObservacoes)) return false;
  // The key joins company and file code: company 7 and code "001" give "7|001". The code stays
  // text, so "1" would be another observation.
  const TDadosObservacao* d = FObservacaoDAO->GetDadosImpObservacao(std::to_string(FCodEmp) + "|" + wCodigo);
  if (!d) return false;
  prCodigo = d->bdCODOBS;
  prTexto = d->bdNOMEOBS;
  prAltCodigo = 0;
  return true;
}

}  // namespace escrita
