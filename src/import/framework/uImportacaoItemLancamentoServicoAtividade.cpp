// The municipal activity of a service line: the note's code (with or without punctuation, leading
// zeros or the city's mask) and CNAE matched against the activities of the company's city, the
// version valid at the line's reference chosen.

#include <cctype>

#include "entries/items/uLancamentoItemPadraoDB.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/AtividadeMunicipalMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoItemLancamentoServicoAtividade_ {

// prTexto from position prInicio (0-based), at most prTam characters; empty past the end.
std::string Trecho(const std::string& prTexto, size_t prInicio, size_t prTam = std::string::npos) {
  // The guard is needed because substr throws std::out_of_range when the start lies beyond the
  // text, and callers cut codes that may be shorter than the mask they build.
  return prInicio < prTexto.size() ? prTexto.substr(prInicio, prTam) : std::string();
}

bool Informado(const std::string& prTexto) {
  // Blank text and "#" both count as not given, so a field still holding its reset mark is never
  // searched for.
  const std::string w = Trim(prTexto);
  return !w.empty() && w != "#";
}

// The cast matters: isdigit is undefined for negative values, which an accented character gives
// where char is signed.
bool ComecaPorDigito(const std::string& s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])); }

// The "." forms of a short code: "0" after the last "." when one digit follows it (1.1 → 1.01),
// then "0" in front of that when one character precedes the first "." (01.01).
std::vector<std::string> FormasComPonto(const std::string& s) {
  std::vector<std::string> r;
  const size_t wUlt = s.rfind('.');
  // No form is built for a code above four characters, without a dot, or with two or more
  // characters after its last dot. 14.1 yields just 14.01, because its first dot is at position 2.
  if (s.size() > 4 || wUlt == std::string::npos || s.size() - wUlt - 1 >= 2) return r;
  const std::string w = s.substr(0, wUlt + 1) + "0" + s.substr(wUlt + 1);
  r.push_back(w);
  if (s.find('.') < 2) r.push_back("0" + w);
  return r;
}

bool Verdade(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO->FindField(prCampo);
  // A missing column and a null one both read as false, so a flag has to be set explicitly to
  // count.
  if (!f || f->IsNull()) return false;
  const std::string w = UpperCase(Trim(f->AsString()));
  return w == "TRUE" || w == "1";
}

std::string Texto(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO->FindField(prCampo);
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}

}  // namespace uImportacaoItemLancamentoServicoAtividade_

using namespace uImportacaoItemLancamentoServicoAtividade_;

void TImportacaoItemLancamentoServico::SetCODMUNATVMLay(const std::string& v) { FCODMUNATVMLay = Trim(v); }

int TImportacaoItemLancamentoServico::CidadeEmpresa() {
  if (GetCodEmpLay() <= 0) return 0;
  // City and IBGE code are cached together under the company they belong to and are read again
  // only when the company changes.
  if (FCidadeEmpDe != GetCodEmpLay()) {
    TDAOFactory* E = DadosEmpresaRegistro();
    FCidadeEmp = E && !E->IsEmpty() ? TDAOFactory::CampoInteiro(E, "BDCODCID"_dao) : 0;
    // Recorded even when no city was found, so a company without one is not looked up again for
    // each line.
    FCidadeEmpDe = GetCodEmpLay();
    // Cleared before the query so that a city without an IBGE code does not keep the previous
    // company's.
    FIBGEEmp.clear();
    if (FCidadeEmp > 0) {
      TTextoSQL w("select BDCODIBGE from TCIDADE where BDCODCID = ");
      w << FCidadeEmp;
      const auto wLinhas = GetDAOItem()->Conexao().ConsultaSQL(w.Texto());
      if (!wLinhas.empty() && !wLinhas[0].empty() && !wLinhas[0][0].IsNull()) FIBGEEmp = Trim(wLinhas[0][0].AsString());
    }
  }
  return FCidadeEmp;
}

std::string TImportacaoItemLancamentoServico::IBGEEmpresa() {
  // Called for its side effect: it brings FIBGEEmp up to date with the current company.
  CidadeEmpresa();
  return FIBGEEmp;
}

void TImportacaoItemLancamentoServico::CarregaAtividades() {
  const int wCidade = CidadeEmpresa();
  // The manager is created on first use and then kept. The search methods below use it without a
  // null check, so this method has to run before them.
  if (!FDAOAtividadeMunicipal) FDAOAtividadeMunicipal = TAtividadeMunicipalMGR::CreateMgr(this);
  // One load per city: a writer serving companies of several cities reloads when the city changes.
  if (!FDAOAtividadeMunicipal->Carregado() || FDAOAtividadeMunicipal->GetCidadeCarregada() != wCidade)
    FDAOAtividadeMunicipal->Carrega(wCidade);
}

int TImportacaoItemLancamentoServico::ReferenciaLinha() {
  // A reference set on the line wins, then the header's issue date as year * 100 + month (March
  // 2024 gives 202403), then GetRefMicro.
  if (FREFLANATVM > 0) return FREFLANATVM;
  if (TDAOFactory* H = GetDAOLancPadrao(); H && LocalizaCabecalho()) {
    if (TField* f = H->FindField("BDDATAEMISSAO"_dao); f && !f->IsNull()) {
      int a = 0, m = 0, d = 0;
      DecodeDate(f->AsDateTime(), a, m, d);
      if (a > 0) return a * 100 + m;
    }
  }
  return GetRefMicro();
}

bool TImportacaoItemLancamentoServico::BuscaCidadeCodigo(const char* prColuna, const std::string& prCodigo) {
  // An empty code never reaches the manager. On a hit the manager stands on the row found, which
  // is where the callers go on reading.
  if (prCodigo.empty()) return false;
  return FDAOAtividadeMunicipal->Localiza(CidadeEmpresa(), prColuna, {prCodigo});
}

bool TImportacaoItemLancamentoServico::GetBuscaAtividadeMunicipal(const std::string& prAtv, bool prAtvSemMasc) {
  // A blank prAtv means the line's own code. The forms are tried from the closest to the loosest
  // and the first hit ends the search, so an exact code is never displaced by an adjusted one.
  const std::string wCand = Trim(prAtv).empty() ? FCODMUNATVMLay : prAtv;
  const char* wCol = prAtvSemMasc ? "BDCODMUNATVM_SEMMASC" : "BDCODMUNATVM";
  std::string wAchado = wCand;
  bool wAchou = BuscaCidadeCodigo(wCol, wCand);
  // Leading zeros the city does not write (01.05 → 1.05).
  if (!wAchou && !wCand.empty() && wCand[0] == '0') {
    std::string w = wCand;
    while (!wAchou && !w.empty() && w[0] == '0') {
      // The four-character cut goes before the full remainder: 010501 tries 1050, then 10501.
      for (const std::string& t : {Trecho(w, 1, 4), Trecho(w, 1)})
        if (!wAchou && BuscaCidadeCodigo(wCol, t)) {
          wAchou = true;
          wAchado = t;
        }
      // One zero goes per pass, so 00105 tries 0105 and then 105; the loop ends at the first
      // character that is not zero.
      w.erase(0, 1);
    }
  }
  // A leading zero the note left out (105 → 0105).
  if (!wAchou && wCand.size() <= 4 && ComecaPorDigito(wCand) && BuscaCidadeCodigo(wCol, "0" + wCand)) {
    wAchou = true;
    wAchado = "0" + wCand;
  }
  for (const std::string& t : wAchou ? std::vector<std::string>{} : FormasComPonto(wCand))
    if (!wAchou && BuscaCidadeCodigo(wCol, t)) {
      wAchou = true;
      wAchado = t;
    }
  // A hit in the unmasked column takes the masked code from the row, as wAchado holds the code
  // without its mask. On a miss FAtvAjustado keeps its former value.
  if (wAchou) FAtvAjustado = prAtvSemMasc ? Texto(FDAOAtividadeMunicipal, "BDCODMUNATVM") : wAchado;
  return wAchou;
}

bool TImportacaoItemLancamentoServico::ExisteCODMUNATVM() {
  // The original code is kept because FCODMUNATVMLay is rewritten along the way, while later
  // attempts must start from what the note gave.
  const std::string wCodigo = FCODMUNATVMLay;
  FAtvAjustado = wCodigo;
  FAtvReserva.clear();
  bool wAchou = GetBuscaAtividadeMunicipal("", false);
  if (!wAchou && wCodigo.find('.') == std::string::npos && wCodigo.size() > 2) {
    // 1401 → 14.01
    const std::string w = wCodigo.substr(0, wCodigo.size() - 2) + "." + wCodigo.substr(wCodigo.size() - 2);
    if ((wAchou = GetBuscaAtividadeMunicipal(w, false))) FCODMUNATVMLay = FAtvAjustado;
  } else if (!wAchou && wCodigo.find('.') != std::string::npos) {
    // 14.01 → 1401, as the city writes it or as its code reads without punctuation.
    const std::string w = TString_KVT::GetTiraTodosSinais(wCodigo);
    // The unmasked column is searched only if the plain code missed; either way FAtvAjustado then
    // holds the code to keep.
    if ((wAchou = GetBuscaAtividadeMunicipal(w, false)) || (wAchou = GetBuscaAtividadeMunicipal(w, true)))
      FCODMUNATVMLay = FAtvAjustado;
  }
  // Remembered because the CNAE search below overwrites wAchou, and the fallback by code needs to
  // know that the code alone had matched.
  const bool wPorCodigo = wAchou;
  FAchouPorCNAE = false;
  const bool wTemCNAE = Informado(FIDCNAELay);
  if (!wAchou && wTemCNAE) {
    wAchou = BuscaCidadeCodigo("BDIDCNAE", FIDCNAELay);
    FAchouPorCNAE = wAchou;
  }
  // With this option the pair of CNAE and code decides: its result replaces an earlier hit by code
  // or by CNAE alone.
  if (FBuscarCodAtvCnae && wTemCNAE) {
    const std::string wCNAE = FIDCNAELay;
    const int wCidade = CidadeEmpresa();
    wAchou = FDAOAtividadeMunicipal->Localiza(wCidade, "BDIDCNAE;BDCODMUNATVM", {wCNAE, FCODMUNATVMLay});
    if (!wAchou && !FCODMUNATVMLay.empty() && FCODMUNATVMLay[0] == '0') {
      // The code less one leading zero stays in FAtvReserva even when this search misses, since
      // GetExisteAtividadeCNAE tries it again with each other form of the CNAE.
      FAtvReserva = FCODMUNATVMLay.substr(1);
      if ((wAchou = FDAOAtividadeMunicipal->Localiza(wCidade, "BDIDCNAE;BDCODMUNATVM", {wCNAE, FAtvReserva})))
        FCODMUNATVMLay = FAtvReserva;
    }
    // The CNAE is retried without its leading zero, then with one added when its second character
    // is a dot (1.11 becomes 01.11), then without punctuation. Indexing position 0 is valid
    // because wTemCNAE excludes an empty text.
    if (!wAchou && wCNAE[0] == '0') wAchou = GetExisteAtividadeCNAE(wCNAE.substr(1));
    if (!wAchou && wCNAE[0] != '0' && wCNAE.size() > 1 && wCNAE[1] == '.') wAchou = GetExisteAtividadeCNAE("0" + wCNAE);
    if (!wAchou) wAchou = GetExisteAtividadeCNAE(TString_KVT::GetTiraTodosSinais(wCNAE));
    FAchouPorCNAE = wAchou;
    // Layouts whose CNAE is unreliable keep the activity found by its code alone.
    if (!wAchou && wPorCodigo && (FTipoISS == 15 || FTipoISS == 1)) wAchou = GetBuscaAtividadeMunicipal("", false);
  }
  // With the code 1234567 this tries 12.34-5/67 and then 12.34567. FCODMUNATVMLay itself is
  // rewritten because IsMesmoCODMUNATVM later compares the row with it.
  if (!wAchou && IBGEEmpresa() == "4218707" && (FTipoISS == 22 || FTipoISS == 10)) {
    // AABBCDD… written AA.BB-C/DD, else AA.BBCDD…
    FCODMUNATVMLay = Trecho(wCodigo, 0, 2) + "." + Trecho(wCodigo, 2, 2) + "-" + Trecho(wCodigo, 4, 1) + "/" +
                     Trecho(wCodigo, 5, 2);
    wAchou = BuscaCidadeCodigo("BDCODMUNATVM", FCODMUNATVMLay);
    if (!wAchou) {
      FCODMUNATVMLay = Trecho(wCodigo, 0, 2) + "." + Trecho(wCodigo, 2, 3) + Trecho(wCodigo, 5, 5);
      wAchou = BuscaCidadeCodigo("BDCODMUNATVM", FCODMUNATVMLay);
    }
  }
  return wAchou;
}

bool TImportacaoItemLancamentoServico::GetExisteAtividadeCNAE(const std::string& prCNAE) {
  const int wCidade = CidadeEmpresa();
  bool wAchou = FDAOAtividadeMunicipal->Localiza(wCidade, "BDIDCNAE;BDCODMUNATVM", {prCNAE, FCODMUNATVMLay});
  if (!wAchou && !FAtvReserva.empty() &&
      (wAchou = FDAOAtividadeMunicipal->Localiza(wCidade, "BDIDCNAE;BDCODMUNATVM", {prCNAE, FAtvReserva})))
    FCODMUNATVMLay = FAtvReserva;
  // The line takes the CNAE form that matched; otherwise IsMesmoCODMUNATVM would compare the row
  // with the old form and reject it.
  if (wAchou) FIDCNAELay = prCNAE;
  return wAchou;
}

bool TImportacaoItemLancamentoServico::IsMesmoCODMUNATVM() {
  // Tells whether the manager's current row still belongs to the line's activity. It repeats the
  // variants of GetBuscaAtividadeMunicipal, because a plain hit leaves the note's own form in
  // FCODMUNATVMLay: row 1.05 must match 01.05. A variant added there has to be added here too.
  const std::string r = Texto(FDAOAtividadeMunicipal, "BDCODMUNATVM");
  const std::string& c = FCODMUNATVMLay;
  bool wMesmo = r == c;
  if (!wMesmo && !c.empty() && c[0] == '0') {
    std::string w = c;
    while (!wMesmo && !w.empty() && w[0] == '0') {
      wMesmo = r == Trecho(w, 1, 4) || r == Trecho(w, 1);
      w.erase(0, 1);
    }
  }
  if (!wMesmo && c.size() <= 4 && ComecaPorDigito(c)) wMesmo = r == "0" + c;
  for (const std::string& t : wMesmo ? std::vector<std::string>{} : FormasComPonto(c)) wMesmo = wMesmo || r == t;
  // For a hit by CNAE the code comparison above is discarded: the CNAE must agree, and with
  // FBuscarCodAtvCnae the code must also be identical.
  if (FAchouPorCNAE) {
    const bool wCNAE = Texto(FDAOAtividadeMunicipal, "BDIDCNAE") == Trim(FIDCNAELay);
    wMesmo = FBuscarCodAtvCnae ? wCNAE && r == c : wCNAE;
  }
  return wMesmo;
}

void TImportacaoItemLancamentoServico::TomaAtividade() {
  // Copies from the manager's current row, so a successful search has to come first. A null
  // service becomes -1, the same mark as no activity.
  TDAOFactory* A = FDAOAtividadeMunicipal;
  FCODATVM = TDAOFactory::CampoInteiro(A, "BDCODATVM"_dao);
  TField* s = A->FindField("BDCODSER"_dao);
  FCODSER = s && !s->IsNull() ? s->AsInteger() : -1;
  FContabilizaYK = Verdade(A, "BDCONTABILIZAYK");
  FContabilizaYKPJMEI = Verdade(A, "BDCONTABILIZAYKPJMEI");
  FEnviaLancFolha = Verdade(A, "BDENVIALANCFOLHA");
  FAutonomoRPA = Verdade(A, "BDAUTONOMORPA");
}

void TImportacaoItemLancamentoServico::ResolveAtividade() {
  // Reset first, so that a line whose activity is not found does not inherit the previous line's.
  FCODATVM = FCODSER = -1;
  FContabilizaYK = FContabilizaYKPJMEI = FEnviaLancFolha = FAutonomoRPA = false;
  CarregaAtividades();
  const int wCidade = CidadeEmpresa();
  const std::string wIBGE = IBGEEmpresa();
  TAtividadeMunicipalMGR* A = FDAOAtividadeMunicipal;
  if (wIBGE == "4106902" || wIBGE == "3543402") {
    // These cities' codes are taken as written.
    std::string wCNAE = Informado(FIDCNAELay) ? Trim(FIDCNAELay) : std::string();
    // Seven plain digits get the CNAE mask: 6201501 becomes 6201-5/01. Other lengths, or text
    // already punctuated, stay as they are.
    if (wIBGE == "3543402" && wCNAE.size() == 7 &&
        wCNAE.find_first_not_of("0123456789") == std::string::npos) {
      wCNAE = wCNAE.substr(0, 4) + "-" + wCNAE.substr(4, 1) + "/" + wCNAE.substr(5, 2);
      FIDCNAELay = wCNAE;
    }
    const std::string& wCod = FCODMUNATVMLay;
    if (wCod.empty() && wCNAE.empty()) return;
    // The pair is tried first, then the code, then the CNAE. Short-circuiting leaves the manager
    // on the first hit, and that row is taken without choosing among versions.
    const bool wAchou = (!wCod.empty() && !wCNAE.empty() && A->Localiza(wCidade, "BDCODMUNATVM;BDIDCNAE", {wCod, wCNAE})) ||
                        (!wCod.empty() && A->Localiza(wCidade, "BDCODMUNATVM", {wCod})) ||
                        (!wCNAE.empty() && A->Localiza(wCidade, "BDIDCNAE", {wCNAE}));
    if (wAchou) TomaAtividade();
    return;
  }
  if (!ExisteCODMUNATVM()) return;
  // The last version not later than the reference, else the first one.
  const int wRef = ReferenciaLinha();
  bool wTomou = false;
  // Walks the activity's versions and relies on their coming in ascending reference. With versions
  // 201801, 202001 and 202301 and reference 202106, the first two are taken in turn and the third
  // stops the loop, leaving 202001.
  while (!A->Eof() && IsMesmoCODMUNATVM() && TDAOFactory::CampoInteiro(A, "BDCODCID"_dao) == wCidade) {
    // wTomou lets the first row through even when it is later than the reference, so an activity
    // that was found always yields a version.
    if (TDAOFactory::CampoInteiro(A, "BDREFATVM"_dao) > wRef && wTomou) break;
    TomaAtividade();
    wTomou = true;
    A->Next();
  }
}

std::string TImportacaoItemLancamentoServico::GetAtvmValido(const TNF_SERV& prNF_SERV) {
  CarregaAtividades();
  // Order is priority: the first code the city has exactly as written wins, with no zero or dot
  // variants. The search uses the trimmed text, but the code is returned as the note gave it.
  for (const std::string* c : {&prNF_SERV.wCodAtvUnico, &prNF_SERV.wCodAtv, &prNF_SERV.wCodServ,
                               &prNF_SERV.wCodAtvSer}) {
    const std::string w = Trim(*c);
    if (!w.empty() && BuscaCidadeCodigo("BDCODMUNATVM", w)) return *c;
  }
  return std::string();
}

}  // namespace escrita
