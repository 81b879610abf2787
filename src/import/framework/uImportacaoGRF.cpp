#include "import/framework/uImportacaoGRF.h"

#include <cctype>
#include <memory>

#include "core/uTERCEIROMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImpGRF_ {
// Not an empty text: the marker "#" counts as given here.
bool NaoVazio(const std::string& v) { return !v.empty(); }
bool Dado(const std::string& v) { return !v.empty() && v != "#"; }
bool Digito(char c) { return c >= '0' && c <= '9'; }
}  // namespace uImpGRF_

TImportacaoGRFPadrao::TImportacaoGRFPadrao(TComponent*) {}

TImportacaoGRFPadrao::~TImportacaoGRFPadrao() {
  FDAOGRFLancamento = nullptr;
  FDAOImpTerceiro = nullptr;
  FDAOCidade = nullptr;
  FDaoEmpresas = nullptr;
}

void TImportacaoGRFPadrao::InicializaVariaveis() {
  FCODEMPLay = FCHAVELay = FMODFRETELay = FMODTRANSLay = -1;
  FPLACA1Lay = FPLACA2Lay = FPLACA3Lay = "#";
  FUF1Lay = FUF2Lay = FUF3Lay = "#";
  FCPFCNPJArqLay = FNomeTerArqLay = FUFArqLay = "#";
  FCNPJEmpLay = "#";
  FCodTipoLay = -1;
  FCODTERENTLay = FCODTERSAILay = FCODTERTRANSLay = -1;
}

std::string TImportacaoGRFPadrao::getMascaraPlaca(const std::string& prPlaca) {
  const std::string wVazia = "   -    ";
  std::string p;
  for (char c : prPlaca)
    if (std::isalnum(static_cast<unsigned char>(c))) p += c;
  if (Trim(p).empty() || p.size() != 7) return wVazia;
  for (int i = 0; i < 3; ++i)
    if (uImpGRF_::Digito(p[i])) return wVazia;
  using uImpGRF_::Digito;
  const bool wAntiga = Digito(p[3]) && Digito(p[4]) && Digito(p[5]) && Digito(p[6]);
  const bool wMercosul = Digito(p[3]) && !Digito(p[4]) && Digito(p[5]) && Digito(p[6]);
  if (!wAntiga && !wMercosul) return wVazia;
  return p.substr(0, 3) + "-" + p.substr(3);
}

bool TImportacaoGRFPadrao::GravaRegistro() const {
  using uImpGRF_::NaoVazio;
  const bool wTransportador = (FUFArqLay == "EX" && NaoVazio(FNomeTerArqLay)) || uImpGRF_::Dado(FCPFCNPJArqLay);
  const bool wPlaca = FPLACA1Lay != "#" || FPLACA2Lay != "#" || FPLACA3Lay != "#";
  return wTransportador && wPlaca;
}

std::string TImportacaoGRFPadrao::DocTransportador() const {
  return uImpGRF_::Dado(FCPFCNPJArqLay) ? TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(FCPFCNPJArqLay)
                                        : std::string();
}

std::string TImportacaoGRFPadrao::IETransportador() const {
  const std::string w = Trim(FIETerArqLay);
  if (w.empty() || w == "#" || Trim(FUFArqLay).empty() || FUFArqLay == "#") return "ISENTO";
  return w;
}

TDAOFactory* TImportacaoGRFPadrao::Registro() const { return FDAOImpTerceiro ? FDAOImpTerceiro->FDAOTerceiro : nullptr; }

TDAOFactory* TImportacaoGRFPadrao::RegistroRef() const {
  if (TDAOFactory* t = Registro())
    for (TDAOFactory* a : t->GetAggregates())
      if (a->InheritsFrom("TTERCEIRO_REFMGR")) return a;
  return FDAOImpTerceiro ? FDAOImpTerceiro->FDAOTerceiro_Ref : nullptr;
}

void TImportacaoGRFPadrao::Escreve(const char* prCampo, const std::string& prValor) {
  if (TField* f = FDAOGRFLancamento->FindField(prCampo)) f->SetAsString(prValor);
}

void TImportacaoGRFPadrao::EscreveParticipante(TDAOFactory* prOrigem, const char* prCodigo, const char* prNome,
                                               const char* prAlt) {
  TDAOFactory& g = *FDAOGRFLancamento;
  g.FieldByName(prCodigo).SetAsInteger(prOrigem->FieldByName("BDCODTER").AsInteger());
  if (TField* f = g.FindField(prNome)) f->SetAsString(TDAOFactory::CampoTexto(prOrigem, "BDNOMETER"));
  if (TField* f = g.FindField(prAlt)) f->SetAsInteger(1);
}

void TImportacaoGRFPadrao::ParticipantePorDoc(const std::string& prCampo, const std::string& prValor,
                                              const char* prCodigo, const char* prNome, const char* prAlt) {
  std::unique_ptr<TTERCEIROMGR> t;
  if (UpperCase(prCampo) == "BDNOMETER") {
    // The registry's lookup knows codes and documents; a foreign carrier is found by its name (the
    // lowest code first), the name only as a quoted literal.
    t.reset(TTERCEIROMGR::CreateMgr(nullptr, false));
    TTextoSQL w("SELECT * FROM TTERCEIRO WHERE BDNOMETER = ");
    w.Literal(prValor);
    w << " ORDER BY BDCODTER";
    t->CommandText(w.Texto());
  } else if (UpperCase(prCampo) == "BDCODTER") {
    t.reset(TTERCEIROMGR::getParticipantePorDoc(prCampo, Variant(StrToIntDef(prValor, 0)), nullptr));
  } else {
    t.reset(TTERCEIROMGR::getParticipantePorDoc(prCampo, Variant(prValor), nullptr));
  }
  if (t && t->RecordCount() > 0) {
    t->First();
    EscreveParticipante(t.get(), prCodigo, prNome, prAlt);
  }
}

void TImportacaoGRFPadrao::SetTerceirosEntSai(int /*prIndAggragate*/) {
  TDAOFactory* t = Registro();
  TDAOFactory* r = RegistroRef();
  const char* c = "BDCODTERTRANS";
  const char* n = "BDNOMETERTRANS";
  const char* a = "BDALTCODTERTRANS";
  if (FUFArqLay == "EX" && uImpGRF_::NaoVazio(FNomeTerArqLay)) {
    if (r && r->SearchKey("BDNOMETER", {Variant(FNomeTerArqLay)}))
      EscreveParticipante(r, c, n, a);
    else
      ParticipantePorDoc("BDNOMETER", FNomeTerArqLay, c, n, a);
  } else if (uImpGRF_::Dado(FCPFCNPJArqLay)) {
    const std::string wDoc = DocTransportador();
    if (t && t->SearchKey("BDCGCTER", {Variant(wDoc)})) {
      const int wCod = t->FieldByName("BDCODTER").AsInteger();
      if (r && r->SearchKey("BDCODTER", {Variant(wCod)})) EscreveParticipante(r, c, n, a);
    } else {
      ParticipantePorDoc("BDCGCTER", wDoc, c, n, a);
    }
  }
}

void TImportacaoGRFEntrada::SetTerceirosEntSai(int prIndAggragate) {
  TImportacaoGRFPadrao::SetTerceirosEntSai(prIndAggragate);
  TDAOFactory* t = Registro();
  TDAOFactory* r = RegistroRef();
  // Receiver: the company.
  if (t && t->SearchKey("BDCGCTER", {Variant(FCNPJEmpLay)})) {
    const int wCod = t->FieldByName("BDCODTER").AsInteger();
    if (r && r->SearchKey("BDCODTER", {Variant(wCod)})) EscreveParticipante(r, "BDCODTERENT", "BDNOMETERENT", "BDALTCODTERENT");
  } else {
    ParticipantePorDoc("BDCGCTER", FCNPJEmpLay, "BDCODTERENT", "BDNOMETERENT", "BDALTCODTERENT");
  }
  // Sender: the note's participant.
  if (t && t->SearchKey("BDCODTER", {Variant(FCODTERENTSAILay)})) {
    if (r && r->SearchKey("BDCODTER", {Variant(FCODTERENTSAILay)}))
      EscreveParticipante(r, "BDCODTERSAI", "BDNOMETERSAI", "BDALTCODTERSAI");
  } else {
    ParticipantePorDoc("BDCODTER", std::to_string(FCODTERENTSAILay), "BDCODTERSAI", "BDNOMETERSAI", "BDALTCODTERSAI");
  }
}

void TImportacaoGRFPadrao::CadastraTerceiros() {
  TImportacaoCadTerceiros* i = FDAOImpTerceiro;
  if (!i) return;
  if (uImpGRF_::Dado(FCPFCNPJArqLay)) {
    i->InicializaVariaveis();
    i->SetRefEmp(GetRefMicro());
    i->SetCNPJ(FCPFCNPJArqLay);
    i->SetNome(FNomeTerArqLay);
    i->SetApelido(FNomeTerArqLay.substr(0, 20));
    i->SetEndereco(FEnderecoTerArqLay);
    i->SetNomeCidade(Trim(FCidadeTerArqLay).empty() ? GetTerCadastro("BDNOMCID") : FCidadeTerArqLay);
    i->SetIE(FIETerArqLay);
    i->SetSiglaUF(Trim(FUFArqLay).empty() ? GetTerCadastro("BDSIGLAUF") : FUFArqLay);
    i->SetCodTipo(FCodTipoLay);
    i->SetRegistro();
  }
  TDAOFactory* e = FDaoEmpresas;
  TDAOFactory* t = Registro();
  if (!e || !t || e->RecordCount() == 0) return;
  const std::string wCNPJ = TDAOFactory::CampoTexto(e, "BDCNPJEMP");
  if (Trim(wCNPJ).empty() || t->SearchKey("BDCGCTER", {Variant(wCNPJ)})) return;
  auto s = [&](const char* c) { return TDAOFactory::CampoTexto(e, c); };
  i->InicializaVariaveis();
  i->SetRefEmp(GetRefMicro());
  i->SetCNPJ(wCNPJ);
  i->SetApelido(s("BDNOMREDUZEMP"));
  i->SetNome(s("BDNOMEMP"));
  i->SetLogradouro(s("BDLOGREMP"));
  i->SetEndereco(s("BDENDEMP"));
  i->SetNumero(s("BDNUMEMP"));
  i->SetComplemento(s("BDCOMPLEMP"));
  i->SetCEP(s("BDCEPEMP"));
  i->SetBairro(s("BDBAIEMP"));
  i->SetDDD(s("BDDDDEMP"));
  i->SetFone(s("BDFONEEMP"));
  i->SetDDDFax(s("BDDDDFAXEMP"));
  i->SetFax(s("BDFAXEMP"));
  i->SetEmail(s("BDEMAILEMP"));
  i->SetIE(s("BDIEEMP"));
  i->SetIM(s("BDIMEMP"));
  i->SetDataCadastro(Now());
  i->SetCodCid(TDAOFactory::CampoInteiro(e, "BDCODCID"));
  i->SetNomeCidade(s("BDNOMCID"));
  i->SetSiglaUF(s("BDSIGLAUF"));
  i->SetRegistro();
}

std::string TImportacaoGRFPadrao::GetTerCadastro(const std::string& prCampo) {
  const std::string wDoc = DocTransportador();
  const std::string wIE = IETransportador();
  const std::string wChave = wDoc + "." + wIE;
  auto it = FListaCidTerCad.find(wChave);
  if (it == FListaCidTerCad.end()) {
    TDadosParticipantes d;
    if (!wDoc.empty() && FDAOGRFLancamento) {
      // The carrier's per-reference row of the latest month not after the current one (else its
      // earliest), with its city and state; the document and registration only as quoted literals.
      const int wRef = GetRefMicro();
      TTextoSQL w(
          "SELECT C.BDNOMCID, U.BDSIGLAUF FROM TTERCEIRO_REF R JOIN TTERCEIRO T ON (T.BDCODTER = R.BDCODTER) "
          "LEFT JOIN TCIDADE C ON (C.BDCODCID = R.BDCODCID) LEFT JOIN TUF U ON (U.BDCODUF = C.BDCODUF) "
          "WHERE COALESCE(R.BDCGCTER, T.BDCGCTER) = ");
      w.Literal(wDoc);
      if (!Trim(FIETerArqLay).empty() && FIETerArqLay != "#") {
        w << " AND COALESCE(R.BDIETER, T.BDIETER) = ";
        w.Literal(wIE);
      }
      w << " AND R.BDREFEMP = COALESCE((SELECT MAX(X.BDREFEMP) FROM TTERCEIRO_REF X WHERE X.BDCODTER = R.BDCODTER "
           "AND X.BDREFEMP <= "
        << wRef
        << "), (SELECT MIN(X.BDREFEMP) FROM TTERCEIRO_REF X WHERE X.BDCODTER = R.BDCODTER)) ORDER BY R.BDCODTER";
      const auto l = FDAOGRFLancamento->Conexao().ConsultaSQL(w.Texto());
      if (!l.empty()) {
        d.NomeCid = l[0][0].IsNull() ? std::string() : l[0][0].AsString();
        d.SiglaUF = l[0][1].IsNull() ? std::string() : l[0][1].AsString();
      }
    }
    it = FListaCidTerCad.emplace(wChave, d).first;
  }
  const std::string c = UpperCase(prCampo);
  if (c == "BDNOMCID") return it->second.NomeCid;
  if (c == "BDSIGLAUF") return it->second.SiglaUF;
  return std::string();
}

std::string TImportacaoGRFPadrao::GetCidadeDaoTer() {
  TDAOFactory* t = Registro();
  TDAOFactory* r = FDAOImpTerceiro ? FDAOImpTerceiro->FDAOTerceiro_Ref : nullptr;
  TDAOFactory* c = FDAOImpTerceiro ? FDAOImpTerceiro->FDAOCidadesExistentes : nullptr;
  const std::string wDoc = DocTransportador();
  if (!t || !r || !c || wDoc.empty()) return std::string();
  const std::string wIE = IETransportador();
  bool wAchou = t->SearchKey("BDCGCTER;BDIETER", {Variant(wDoc), Variant(wIE)});
  if (!wAchou && wIE == "ISENTO") wAchou = t->SearchKey("BDCGCTER", {Variant(wDoc)});
  if (!wAchou) return std::string();
  if (!r->SearchKey("BDCODTER", {Variant(t->FieldByName("BDCODTER").AsInteger())})) return std::string();
  if (!c->SearchKey("BDCODCID", {Variant(r->FieldByName("BDCODCID").AsInteger())})) return std::string();
  return c->FieldByName("BDNOMCID").AsString();
}

void TImportacaoGRFPadrao::SetRegistro() {
  if (!GravaRegistro() || !FDAOGRFLancamento) return;
  TDAOFactory& g = *FDAOGRFLancamento;
  // A complement row already written for the entry is never changed.
  if (g.SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(FCODEMPLay), Variant(FCHAVELay)})) return;
  g.Append();
  g.FieldByName("BDCODEMP").SetAsInteger(FCODEMPLay);
  g.FieldByName("BDCHAVE").SetAsInteger(FCHAVELay);
  int wInd = -1;
  if (TDAOFactory* t = Registro()) {
    const auto& a = t->GetAggregates();
    for (size_t k = 0; k < a.size(); ++k)
      if (a[k]->InheritsFrom("TTERCEIRO_REFMGR")) wInd = static_cast<int>(k);
  }
  CadastraTerceiros();
  using uImpGRF_::NaoVazio;
  const std::string wDoc = DocTransportador();
  if (g.GetHugeFileForTpIntegracao()) {
    g.SetSESSAO(g.GetSessaoImp());
    if (NaoVazio(FCPFCNPJArqLay) && FCPFCNPJArqLay != "#") Escreve("BDCNPJTRANS", wDoc);
    Escreve("BDIETERTRANS", Trim(FIETerArqLay).empty() || FIETerArqLay == "#" ? std::string("ISENTO") : Trim(FIETerArqLay));
    if (NaoVazio(FCNPJEmpLay) && FCNPJEmpLay != "#") Escreve("BDCNPJENT", FCNPJEmpLay);
    Escreve("BDIETERENT", Trim(FIEEmpLay).empty() ? std::string("ISENTO") : Trim(FIEEmpLay));
    if (NaoVazio(FCPFCNPJENTSAILay)) Escreve("BDCNPJ", FCPFCNPJENTSAILay);
    Escreve("BDIETER", Trim(FIETerENTSAILay).empty() ? std::string("ISENTO") : Trim(FIETerENTSAILay));
  } else {
    SetTerceirosEntSai(wInd);
    if (NaoVazio(FCPFCNPJArqLay) && FCPFCNPJArqLay != "#") Escreve("BDCNPJ", wDoc);
    if (NaoVazio(FCNPJEmpLay) && FCNPJEmpLay != "#") Escreve("BDCNPJ2", FCNPJEmpLay);
    if (NaoVazio(FCPFCNPJENTSAILay)) Escreve("BDCNPJ3", FCPFCNPJENTSAILay);
  }
  std::string wCidade = Trim(FCidadeTerArqLay);
  if (wCidade.empty()) wCidade = GetCidadeDaoTer();
  if (Trim(wCidade).empty()) wCidade = GetTerCadastro("BDNOMCID");
  Escreve("BDCIDTERTRANS", wCidade);
  if (FMODTRANSLay >= 0) g.FieldByName("BDMODTRANS").SetAsInteger(FMODTRANSLay);
  if (FMODFRETELay >= 0) g.FieldByName("BDMODFRETE").SetAsInteger(FMODFRETELay);
  const std::string* wPlacas[] = {&FPLACA1Lay, &FPLACA2Lay, &FPLACA3Lay};
  const std::string* wUFs[] = {&FUF1Lay, &FUF2Lay, &FUF3Lay};
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    g.FieldByName("BDPLACA" + n).SetAsString(getMascaraPlaca(*wPlacas[k]));
    if (*wUFs[k] == "#") continue;
    TTextoSQL w("SELECT BDCODUF, BDSIGLAUF FROM TUF WHERE BDSIGLAUF = ");
    w.Literal(UpperCase(Trim(*wUFs[k])));
    const auto l = g.Conexao().ConsultaSQL(w.Texto());
    if (l.empty()) continue;
    g.FieldByName("BDCODUF" + n).SetAsInteger(static_cast<int>(l[0][0].AsInt64Def()));
    if (TField* f = g.FindField("BDSIGLAUF" + n)) f->SetAsString(l[0][1].AsString());
  }
  g.Post();
}

}  // namespace escrita
