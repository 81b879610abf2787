// One note of the NF-e importer: its direction, participant, totals, header and installments.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <tuple>

#include "core/uClasses_YK.h"
#include "core/uDigitoVerificador.h"
#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParDBMGR.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportNFeNota_ {

// A null node reads as empty text, so callers can ask for fields of a group the note lacks, such
// as a dropped recipient, without testing the node first.
std::string Texto(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? Trim(prNode->GetNodeValueByName_Str(prNome)) : std::string();
}

// Reads a missing group as zero, the same tolerance Texto gives to text fields.
Currency Moeda(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetNodeValueByName_Num(prNome) : Currency();
}

// Takes year, month and day by position from the first ten characters and ignores the rest:
// "2024-03-15T10:20:00-03:00" gives 15 March 2024. Text shorter than ten characters, an absent
// element included, yields the zero date, which callers test with Value > 0 before falling back on
// another date.
TDateTime Data(const TXMLX_Node* prNode, std::string_view prNome) {
  const std::string t = Texto(prNode, prNome);
  if (t.size() < 10) return TDateTime();
  const int a = StrToIntDef(t.substr(0, 4), 0), m = StrToIntDef(t.substr(5, 2), 0), d = StrToIntDef(t.substr(8, 2), 0);
  // A day the month lacks (30/02) is named as any other unreadable date.
  TDateTime w;
  // A part that is not a number became 0 above, so it fails here too: year 0 is below 1900, and
  // month or day 0 cannot be encoded.
  if (a < 1900 || !TryEncodeDate(a, m, d, w))
    throw EConvertError("data inválida no elemento " + std::string(prNome) + ": " + t);
  return w;
}

// The kinds of run treated as automatic. They skip the period filter, let the protocol status set
// an exit's situation, and have the country name split into code and name.
bool Automatica(TTipoImportacaoAutomatica prTipo) {
  return prTipo == tiaPulvo || prTipo == tiaTrovo || prTipo == tiaIntegracaoArquivosCliente;
}

// Formats a document for messages. 14 characters become 00.000.000/0000-00 and 11 become
// 000.000.000-00; any other length comes back as it was given, punctuation included.
std::string MascaraDoc(const std::string& prDoc) {
  const std::string d = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(prDoc);
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  return prDoc;
}

std::string Aspas(const std::string& prTexto) { return "'" + prTexto + "'"; }

}  // namespace uXMLImportNFeNota_

using namespace uXMLImportNFeNota_;

// Returns the unpunctuated CNPJ of the chosen party, or the CPF digits when there is no CNPJ. The
// recipient is read again on each call because SetDados and DestinatarioNFCe may set FNodeNF_dest
// to null midway; a stored value would keep a dropped consumer alive.
std::string TXMLImportNFe::GetCNPJ_CPF(TTipoCNPJ prTipo) {
  if (prTipo == tcDest) {
    FCNPJDestNota.clear();
    if (FNodeNF_dest) {
      FCNPJDestNota = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(Texto(FNodeNF_dest, "CNPJ"));
      if (FCNPJDestNota.empty()) FCNPJDestNota = SoNumeros(Texto(FNodeNF_dest, "CPF"));
    }
    return FCNPJDestNota;
  }
  // The issuer is read once per note and kept. SetDados clears it at the start, without which the
  // next note would be judged by the previous issuer.
  if (FCNPJEmitNota.empty() && FNodeNF_emit) {
    FCNPJEmitNota = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(Texto(FNodeNF_emit, "CNPJ"));
    if (FCNPJEmitNota.empty()) FCNPJEmitNota = SoNumeros(Texto(FNodeNF_emit, "CPF"));
  }
  return FCNPJEmitNota;
}

// The company's own number must be filled in: without that test, a company without a number would
// match a note without a recipient, both being empty. FCNPJEmpresa is compared as it stands, so it
// has to be held without punctuation.
bool TXMLImportNFe::GetNFeMesmaEmpresa(const std::string& prCnpj) const {
  return !FCNPJEmpresa.empty() && TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(prCnpj) == FCNPJEmpresa;
}

// 0 when the company issued the note, 1 when somebody else did.
int TXMLImportNFe::GetEmitenteNota() { return GetNFeMesmaEmpresa(GetCNPJ_CPF(tcEmit)) ? 0 : 1; }

// Works out the direction as the company sees it and stores it in FTipoNFe, which the participant,
// totals and header steps read. It depends on FNodeNF_dest, so a consumer that is no participant
// must be dropped before this runs.
TTipoImpNota TXMLImportNFe::GetTipoNFe() {
  FTipoNFe_nota = Texto(FNodeNF_ide, "tpNF");
  const bool wEmit = GetNFeMesmaEmpresa(GetCNPJ_CPF(tcEmit));
  const bool wDest = GetNFeMesmaEmpresa(GetCNPJ_CPF(tcDest));
  TTipoImpNota r = tnNenhum;
  // tpNF is written from the issuer's side, so it is taken as it stands when the company issued
  // the note and reversed when the company received it: "1" from a supplier is an entry. A
  // received note with "0" counts as an exit under FImportarSaidaTer and is otherwise refused.
  // With the company on both sides, the issuer's reading wins.
  if (wEmit)
    r = FTipoNFe_nota == "0" ? tnEntrada : tnSaida;
  else if (wDest)
    r = FTipoNFe_nota != "0" ? tnEntrada : (FImportarSaidaTer ? tnSaida : tnNenhum);
  FTipoNFe = r;
  return r;
}

// Takes the access key from the Id attribute of the note, or of "ide" when the note has none, and
// keeps it until SetDados clears it. Without either attribute the result is empty.
std::string TXMLImportNFe::GetNumeroNFe() {
  if (FNumeroNFe.empty() && FNodeNF_InfNfe) {
    const TXMLX_Node* a = FNodeNF_InfNfe->AttributeByName("Id");
    if (!a && FNodeNF_ide) a = FNodeNF_ide->AttributeByName("Id");
    if (a) {
      const std::string wId = a->FValue;
      // Counts the non-digits among the first six characters and skips that many from the start.
      // For an Id beginning "NFe352403" the count is 3 and the key starts at "352403". Punctuation
      // further on is dropped by the loop below, while letters stay.
      int n = 0;
      for (size_t i = 0; i < wId.size() && i < 6; ++i)
        if (!std::isdigit(static_cast<unsigned char>(wId[i]))) ++n;
      std::string wSem;
      for (size_t i = static_cast<size_t>(n); i < wId.size(); ++i)
        if (std::isalnum(static_cast<unsigned char>(wId[i]))) wSem += wId[i];
      FNumeroNFe = wSem;
    }
  }
  // An Id beginning "NF3e31" has three non-digits but a four-character prefix, so the kept text
  // starts with "e31". The leftover character is cut here on return, not in FNumeroNFe, so
  // repeated calls do not cut further.
  if (Texto(FNodeNF_ide, "mod") == "66" && !FNumeroNFe.empty()) return FNumeroNFe.substr(1);
  return FNumeroNFe;
}

// Chooses which party is the participant, with the name of its address element, and checks that
// the company stands on the note. FTipoNFe must already be set. SetDadosparticipante and the
// headers later read FParticipante and FEndereco together, so the two have to change together.
bool TXMLImportNFe::GetParticipanteValidoEmpresa() {
  FCodTerNota = 0;
  FSiglaUFTer.clear();
  FNomeTer.clear();
  FCNPJTer.clear();
  FIETer.clear();
  const std::string R = GetCNPJ_CPF(tcDest), E = GetCNPJ_CPF(tcEmit);
  const std::string wEmp = Aspas(MascaraDoc(FCNPJEmpresa));
  if (FTipoNFe == tnSaida) {
    // On an exit the other party is normally the recipient, and stays so when both numbers are
    // equal. The issuer takes its place when the company is the recipient, as in a third party's
    // note that GetTipoNFe turned into an exit.
    if (R == E || !GetNFeMesmaEmpresa(R)) {
      FParticipante = FNodeNF_dest;
      FEndereco = "enderDest";
    } else {
      FParticipante = FNodeNF_emit;
      FEndereco = "enderEmit";
    }
    FOrigemProduto = 2;
    if (!GetNFeMesmaEmpresa(R) && !GetNFeMesmaEmpresa(E)) {
      Atencao("Nota não importada: CNPJ/CPF " + Aspas(MascaraDoc(E)) + " do emitente da nota " + GetNumeroNFe() +
                  " diferente do CNPJ/CPF da empresa " + wEmp,
              true, "", true, true);
      return false;
    }
    return true;
  }
  // On an entry the order of tests matters: equal numbers take the issuer, a note issued by the
  // company takes its recipient, and the rest is a supplier's note, the one case with
  // FOrigemProduto 1.
  if (R == E) {
    FParticipante = FNodeNF_emit;
    FEndereco = "enderEmit";
    FOrigemProduto = 2;
  } else if (GetNFeMesmaEmpresa(E)) {
    FParticipante = FNodeNF_dest;
    FEndereco = "enderDest";
    FOrigemProduto = 2;
  } else {
    FParticipante = FNodeNF_emit;
    FEndereco = "enderEmit";
    FOrigemProduto = 1;
  }
  // The company has to be the party opposite the participant: with the issuer as participant the
  // recipient's number is checked, and the other way round. The message names the number that
  // failed.
  if (FEndereco == "enderEmit" ? !GetNFeMesmaEmpresa(R) : !GetNFeMesmaEmpresa(E)) {
    const bool wDest = FEndereco == "enderEmit";
    Atencao("Nota não importada: CNPJ " + Aspas(MascaraDoc(wDest ? R : E)) +
                (wDest ? " do destinatário da nota " : " do emitente da nota ") + GetNumeroNFe() +
                " diferente do CNPJ da empresa " + wEmp,
            true, "", true, true);
    return false;
  }
  return true;
}

// Eight characters get the hyphen, "12345678" becoming "12345-678"; any other length passes
// unchanged.
std::string TXMLImportNFe::verificaCEP(const std::string& prCEP) {
  return prCEP.size() == 8 ? prCEP.substr(0, 5) + "-" + prCEP.substr(5, 3) : prCEP;
}

// Splits a phone into area code and number, leaving both empty when there are no digits.
// "011987654321" loses its leading zero and gives "11" and "98765-4321".
void TXMLImportNFe::SetDDDFoneConfig(const std::string& prFone, std::string& prDDD, std::string& prNumero) {
  prDDD.clear();
  prNumero.clear();
  std::string f = SoNumeros(Trim(prFone));
  if (f.empty()) return;
  // Eight digits are taken as a number without an area code. This must be tested before the zero
  // is removed and two digits are split off, or the number would lose its beginning.
  if (f.size() == 8) {
    prNumero = f.substr(0, 4) + "-" + f.substr(4);
    return;
  }
  if (f[0] == '0') f = f.substr(1);
  prDDD = f.substr(0, std::min<size_t>(2, f.size()));
  const std::string n = f.size() > 2 ? f.substr(2) : std::string();
  // Every digit is kept: a mobile number has nine after its area code.
  prNumero = n.size() > 4 ? n.substr(0, n.size() - 4) + "-" + n.substr(n.size() - 4) : n;
}

// Hands the party chosen by GetParticipanteValidoEmpresa to the registry writer and keeps the code
// it returns for the headers. It runs before either header, which read FCodTerNota, FNomeTer,
// FCNPJTer, FIETer, FSiglaUFTer and FAltCodTer.
void TXMLImportNFe::SetDadosparticipante() {
  FCodTerNota = 0;
  FNomeTer.clear();
  FCNPJTer.clear();
  FIETer.clear();
  FSiglaUFTer.clear();
  FManterPart = false;
  if (!ImpCadTerceiros) return;
  ImpCadTerceiros->InicializaVariaveis();
  ImpCadTerceiros->SetApelido("");
  // A new participant's data from the note's month (its day of issue), as a SPED file's participants
  // take the file's month: the month's files find it; the run's month when the note gives no day.
  {
    const TDateTime d = DataEmissaoNota();
    ImpCadTerceiros->SetRefEmp(d.Value > 0 ? YearOf(d) * 100 + MonthOf(d) : GetRefMicro());
  }
  // There is no party to register when the recipient was absent or dropped. The participant given
  // in FCodTer then stands in, with FAltCodTer 0 and FManterPart set for the exit header; without
  // one the code stays 0.
  if (!FParticipante) {
    if (FCodTer > 0) {
      FCodTerNota = FCodTer;
      FAltCodTer = 0;
      FManterPart = true;
    }
    return;
  }
  const TXMLX_Node* wEnd = FParticipante->GetChildByName(FEndereco);
  std::string wDoc = Texto(FParticipante, "CNPJ");
  if (wDoc.empty()) wDoc = Texto(FParticipante, "CPF");
  // The foreign identification is the last resort, after CNPJ and CPF, and may still come back
  // empty.
  if (wDoc.empty()) wDoc = DocumentoEstrangeiroDoBrasil(FParticipante, wEnd);
  ImpCadTerceiros->SetCNPJ(wDoc);
  const std::string wNome = Texto(FParticipante, "xNome");
  ImpCadTerceiros->SetNome(wNome);
  std::string wApelido = Texto(FParticipante, "xFant");
  ImpCadTerceiros->SetIE(Texto(FParticipante, "IE"));
  ImpCadTerceiros->SetEmail(Texto(FParticipante, "email"));
  std::string wUF;
  if (wEnd) {
    wUF = Texto(wEnd, "UF");
    ImpCadTerceiros->SetNomeCidade(Texto(wEnd, "xMun"));
    ImpCadTerceiros->SetEndereco(Texto(wEnd, "xLgr"));
    ImpCadTerceiros->SetNumero(Texto(wEnd, "nro"));
    ImpCadTerceiros->SetBairro(Texto(wEnd, "xBairro"));
    ImpCadTerceiros->SetCodCid(StrToIntDef(Texto(wEnd, "cMun"), 0));
    ImpCadTerceiros->SetCEP(verificaCEP(Texto(wEnd, "CEP")));
    std::string wDDD, wFone;
    SetDDDFoneConfig(Texto(wEnd, "fone"), wDDD, wFone);
    ImpCadTerceiros->SetDDD(wDDD);
    ImpCadTerceiros->SetFone(wFone);
    PaisDoParticipante(wEnd);
  }
  // A party without any digit in its document gets "EX" whatever state its address names. The same
  // value goes to the header through FSiglaUFTer.
  if (SoNumeros(wDoc).empty()) wUF = "EX";
  ImpCadTerceiros->SetSiglaUF(wUF);
  // Without a trade name, the short name is made from the start of the full name, with a limit of
  // 20.
  if (wApelido.empty()) wApelido = CortaTextoUtf8(wNome, 20);
  ImpCadTerceiros->SetApelido(wApelido);
  ImpCadTerceiros->SetCodTipo(107);
  // Comes after all the setters above, since it registers what they collected. The document and
  // state registration kept for the header are then read back from the writer, while name and
  // state come from the note.
  FCodTerNota = ImpCadTerceiros->SetRegistro();
  FNomeTer = wNome;
  FCNPJTer = ImpCadTerceiros->GetCNPJ();
  FIETer = ImpCadTerceiros->GetIERegistro();
  FSiglaUFTer = wUF;
  // The participant is found in the run's registry (staged or loaded), not in the stored one.
  FAltCodTer = 1;
}

// True for a note the company issued to itself that has to be stored both as an entry and as an
// exit. It does not look at FTipoNFe, so its answer holds while SetDados switches the direction
// between the two headers.
bool TXMLImportNFe::EmissaoPropria() {
  return GetNFeMesmaEmpresa(GetCNPJ_CPF(tcEmit)) && GetNFeMesmaEmpresa(GetCNPJ_CPF(tcDest)) &&
         Texto(FNodeNF_ide, "mod") == "55" && Texto(FNodeNF_ide, "tpNF") == "1" && FLancEntEmissaoPropria;
}

// With no nodes found beforehand, the other constructor searches for them itself.
TXMLImportNFe::TGruposDaNotaGuardados::TGruposDaNotaGuardados(TXMLImportNFe& prImportacao)
    : TGruposDaNotaGuardados(prImportacao, {}) {}

// Keeps the note's groups at hand for the lifetime of the object. An object created while the same
// note is already held returns at once without recording the importer, so its destructor leaves
// the outer holder's groups in force.
TXMLImportNFe::TGruposDaNotaGuardados::TGruposDaNotaGuardados(TXMLImportNFe& prImportacao,
                                                               std::span<TXMLX_Node* const> prAchados) {
  if (prImportacao.FNodeNF_InfNfe && prImportacao.FGruposDaNotaRaiz == prImportacao.FNodeNF_InfNfe) return;
  // Nodes found by the caller are accepted when there is one per name in cGruposDaNota, and they
  // must be in that order, because GrupoDaNota matches name and node by position. Otherwise a
  // single search of the note fills the array.
  if (prImportacao.FNodeNF_InfNfe && prAchados.size() == std::size(cGruposDaNota))
    std::copy(prAchados.begin(), prAchados.end(), std::begin(prImportacao.FGruposDaNota));
  else if (prImportacao.FNodeNF_InfNfe)
    prImportacao.FNodeNF_InfNfe->GetFirstNodesByNames(cGruposDaNota, prImportacao.FGruposDaNota);
  prImportacao.FGruposDaNotaRaiz = prImportacao.FNodeNF_InfNfe;
  FImportacao = &prImportacao;
}

TXMLImportNFe::TGruposDaNotaGuardados::~TGruposDaNotaGuardados() {
  // Clearing the root is enough to retire the kept pointers: GrupoDaNota uses the array only while
  // the root equals the current note, and from here on it searches again.
  if (FImportacao) FImportacao->FGruposDaNotaRaiz = nullptr;
}

// While the groups are kept, a listed name is answered from the array even when its node is null,
// so an absent group costs no new search. Unlisted names, and calls outside the holder's lifetime,
// search the note.
TXMLX_Node* TXMLImportNFe::GrupoDaNota(std::string_view prNome) const {
  if (!FNodeNF_InfNfe) return nullptr;
  if (FGruposDaNotaRaiz == FNodeNF_InfNfe)
    for (size_t i = 0; i < std::size(cGruposDaNota); ++i)
      if (cGruposDaNota[i] == prNome) return FGruposDaNota[i];
  return FNodeNF_InfNfe->GetFirstNodeName(prNome);
}

// Takes one note from its nodes to stored records. The checks come first and leave on the first
// failure; then participant, totals and products are read, because the headers use them; then a
// header is written, and its FChaveNota ties installments, C100 data and product lines to it.
void TXMLImportNFe::SetDados() {
  FAltCodTer = 1;
  FTipoNFe = tnNenhum;
  FIndPag = -1;
  // Key and party numbers are read once and reused while filled in, and FIndPag is kept unless it
  // is -1, so these resets are what separates one note from the last.
  FNumeroNFe.clear();
  FCNPJEmitNota.clear();
  FCNPJDestNota.clear();
  FBaseFunRural = FValorFunRural = Currency();
  FChaveNota = 0;
  FExisteComb = false;
  AddLogProcesso("SetDados");
  if (!FCDSProdutos || !FCDSTotais) CriaDataSets();
  // Nodes of the note: its groups found in one walk (the ones after the items would each cost a walk
  // of the whole note, several times per note), kept at least until the note is set.
  const TGruposDaNotaGuardados wGrupos(*this);
  FNodeNF_ide = GrupoDaNota("ide");
  FNodeNF_emit = GrupoDaNota("emit");
  FNodeNF_dest = GrupoDaNota("dest");
  const bool wSemItens = !GrupoDaNota("det") && !GrupoDaNota("NFdet");
  // A note lacking one of its groups is refused whole: nothing is written under an empty key.
  for (const auto& [wNo, wGrupo] : {std::pair{FNodeNF_ide, "ide"}, std::pair{FNodeNF_emit, "emit"},
                                    std::pair<TXMLX_Node*, const char*>{wSemItens ? nullptr : FNodeNF_InfNfe, "det"}})
    if (!wNo) {
      Atencao("Nota não importada: o grupo \"" + std::string(wGrupo) + "\" não existe no arquivo " + NomeSemPasta() + ".",
              false, "", true, true);
      return;
    }
  if (!NotaPermitidaNaTela()) return;
  // An anonymous consumer of an NFC-e is no participant.
  if (FNodeNF_dest && Texto(FNodeNF_ide, "mod") != "55" && !FImportaNfce) {
    // A CNPJ or CPF element that is present but blank marks the consumer as anonymous; an absent
    // one does not by itself. Dropping the node makes the recipient's number read as empty in the
    // direction and participant steps below.
    const TXMLX_Node* wCNPJ = FNodeNF_dest->GetChildByName("CNPJ");
    const TXMLX_Node* wCPF = FNodeNF_dest->GetChildByName("CPF");
    if ((wCNPJ && Trim(wCNPJ->FValue).empty()) || (wCPF && Trim(wCPF->FValue).empty()) ||
        Texto(FNodeNF_dest, "xNome").empty() || !FNodeNF_dest->GetChildByName("enderDest") ||
        FNodeNF_dest->GetChildByName("idEstrangeiro"))
      FNodeNF_dest = nullptr;
  }
  // Covers model 65 when FImportaNfce is on, the case the block above leaves out. Both must
  // precede GetTipoNFe, which compares the recipient with the company.
  DestinatarioNFCe();
  // The note's own key must be sound.
  const std::string wChave = GetNumeroNFe();
  if (!TChaveNFE::ValidarChaveNFE(wChave) || !TChaveNFE::CamposNumericos(wChave)) {
    Atencao("Nota não importada: a chave de acesso \"" + wChave + "\" do arquivo " + NomeSemPasta() + " não é válida.",
            false, "", true, true);
    return;
  }
  // So must the issuer's and recipient's numbers: a wrong check digit would book the note to a
  // participant that does not exist.
  for (const auto& [wNo, wTag, wCampo] :
       {std::tuple{FNodeNF_emit, "CNPJ", "CNPJ do emitente"}, std::tuple{FNodeNF_emit, "CPF", "CPF do emitente"},
        std::tuple{FNodeNF_dest, "CNPJ", "CNPJ do destinatário"}, std::tuple{FNodeNF_dest, "CPF", "CPF do destinatário"}})
    if (const std::string w = wNo ? DigitoVerificadorErrado(wCampo, Trim(Texto(wNo, wTag))) : std::string(); !w.empty()) {
      Atencao("Nota não importada: " + w + " na nota " + wChave + ".", false, std::to_string(FIDPulvo), true, true);
      return;
    }
  FCNPJEmitente = GetCNPJ_CPF(tcEmit);
  FCNPJDestinatario = GetCNPJ_CPF(tcDest);
  if (GetTipoNFe() == tnNenhum) {
    Atencao("Nota não importada: nota " + wChave + " diferente do CNPJ da empresa " + Aspas(MascaraDoc(FCNPJEmpresa)),
            false, std::to_string(FIDPulvo), true, true);
    return;
  }
  if (!GetParticipanteValidoEmpresa()) return;
  // FTipoNFe is compared with the selection here; a value of FDadosImportar other than these two
  // lets both directions through.
  if ((FTipoNFe == tnSaida && FDadosImportar == tdiEntrada) || (FTipoNFe == tnEntrada && FDadosImportar == tdiSaida)) {
    Atencao("Nota não importada: nota " + wChave + " não corresponde ao tipo selecionado no filtro", false,
            std::to_string(FIDPulvo), true, true);
    return;
  }
  // A note cancelled while its entry is stored, or not protocolled under that option, is not imported.
  if (fVerificaNotaCancelada()) return;
  // An entry the company already stored under the access key is not written again (its exits leave
  // the session by the same key when the review confirms).
  if ((FTipoNFe == tnEntrada || EmissaoPropria()) && LancamentoEntradaDAO &&
      (ExisteNotaBase(wChave, FIDPulvo, true, Variant()) || ExisteNotaSemChave(wChave, false))) {
    Atencao("Nota não importada: nota " + wChave + " já lançada nas entradas da empresa.", false,
            std::to_string(FIDPulvo), true, true);
    return;
  }
  // An exit stored by its key, or without it (from a Sintegra file) by its number, is told as stored.
  if (FTipoNFe == tnSaida && !EmissaoPropria() && (ExisteSaidaBase(wChave) || ExisteNotaSemChave(wChave, true))) {
    Atencao("Nota não importada: nota " + wChave + " já lançada na empresa (saídas).", false,
            std::to_string(FIDPulvo), true, true);
    return;
  }
  // The same note in another file of this run: stored once, by the first file.
  if (const auto [it, wNova] = FNotasDaExecucao.emplace(wChave, NomeSemPasta()); !wNova) {
    Atencao("Nota não importada: nota " + wChave + " já lançada nas entradas da empresa por esta importação (arquivo " +
                it->second + ")",
            false, std::to_string(FIDPulvo), true, true);
    return;
  }
  SetDadosparticipante();
  SetDadosTotalNF();
  // The products must be loaded before the headers: SetDadosNotaSaida reads the CFOP of the last
  // one to decide the situation.
  SetDadosProduto();
  if (EmissaoPropria()) {
    // Both headers or neither: a refused exit takes the entry back.
    FTipoNFe = tnEntrada;
    // FTipoNFe and FChaveNota act as the current header for the methods called from here on, which
    // is why both are switched by hand. A refused entry ends the note before any exit is tried.
    if (!PreencheNotaEntrada()) return;
    // The entry's key has to be saved now, because SetDadosNotaSaida sets FChaveNota to zero
    // before doing anything else.
    const int wChaveEnt = FChaveNota;
    FTipoNFe = tnSaida;
    if (PreencheNotaSaida()) {
      // Each header has its own complements: the entry's C100 and then the exit's before the product
      // lines (whose writer adds the substitution totals onto them), the entry's other complements
      // after its lines; the exit's follow the note's reading, as any exit's.
      const int wChaveSai = FChaveNota;
      FChaveNota = wChaveEnt;
      FTipoNFe = tnEntrada;
      SetDadosC100Nota();
      FChaveNota = wChaveSai;
      FTipoNFe = tnSaida;
      SetDadosC100Nota();
      CarregaDAOProdutos();
      FChaveNota = wChaveEnt;
      CarregaDAOLancamentoProduto(ImportacaoMovProEnt);
      FTipoNFe = tnEntrada;
      // FOrdemDocRef goes back to zero for each of the two headers, so the entry's complements do
      // not carry their value over into the exit's.
      FOrdemDocRef = 0;
      SetDadosComplementosNota();
      FTipoNFe = tnSaida;
      FOrdemDocRef = 0;
      // The exit's key and direction are the ones left in place when the method returns, since the
      // exit's complements are still to come.
      FChaveNota = wChaveSai;
      CarregaDAOLancamentoProduto(ImportacaoMovProSai);
    } else {
      if (LancamentoEntradaDAO && wChaveEnt > 0 &&
          LancamentoEntradaDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(wChaveEnt)})) {
        // Installments go before the header they hang on. Each pass deletes the row just found,
        // and the loop ends when the search by company and key finds no more.
        if (MovParEntDAO)
          while (MovParEntDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(wChaveEnt)})) MovParEntDAO->Delete();
        LancamentoEntradaDAO->Delete();
      }
      // Zero tells later steps that no header is stored; SetDadosParcelamento, for one, does
      // nothing with a key of zero.
      FChaveNota = 0;
    }
    return;
  }
  // A header refused by the date filter or for lack of a writer stops here, so no C100 data or
  // product lines are written without a header.
  if (!(FTipoNFe == tnSaida ? PreencheNotaSaida() : PreencheNotaEntrada())) return;
  SetDadosC100Nota();
  CarregaDAOProdutos();
  if (FTipoNFe == tnEntrada)
    CarregaDAOLancamentoProduto(ImportacaoMovProEnt);
  else
    CarregaDAOLancamentoProduto(ImportacaoMovProSai);
  DenegaNotas();
}

// The header must come first because it sets FChaveNota, without which SetDadosParcelamento writes
// nothing. False means no header was written and the rest was skipped.
bool TXMLImportNFe::PreencheNotaEntrada() {
  if (!SetDadosNotaEntrada()) return false;
  SetDadosParcelamento(MovParEntDAO);
  SetDadosGRF(false);
  return true;
}

// Same order as for the entry, with the exit's installment table.
bool TXMLImportNFe::PreencheNotaSaida() {
  if (!SetDadosNotaSaida()) return false;
  SetDadosParcelamento(MovParSaiDAO);
  SetDadosGRF(true);
  return true;
}

// ---- headers --------------------------------------------------------------------------------------

bool TXMLImportNFe::PassaFiltroData(TDateTime prEmissao, bool prTemEditExtra) const {
  // Automatic runs take notes of any date.
  if (Automatica(FTipoImportacaoAutomatica)) return true;
  const double d = prEmissao.Value;
  // The issue date may not pass the end of the period, whereas one before its start is accepted
  // when an extra date was given. For a period of 1 to 31 March, a note of 20 February needs that
  // date and one of 2 April is refused either way. Both ends are inclusive.
  return GetDataFimPeriodo().Value >= d && (GetDataIniPeriodo().Value <= d || prTemEditExtra);
}

// Finds the payment indicator once per note, -1 meaning not looked up yet. The value in "ide"
// comes first; then an invoice group with content gives 1; then the payment detail is read, with 0
// when it says nothing. SetDadosParcelamento writes installments for 1 alone.
int TXMLImportNFe::GetIndPag() {
  if (FIndPag == -1) {
    if (const TXMLX_Node* i = FNodeNF_ide ? FNodeNF_ide->GetFirstNodeName("indPag") : nullptr) {
      FIndPag = StrToIntDef(Trim(i->FValue), 0);
    } else {
      const TXMLX_Node* c = GrupoDaNota("cobr");
      const TXMLX_Node* f = PesquisaNodeDoc(c, "fat");
      if (f && f->ChildCount() > 0) {
        FIndPag = 1;
      } else {
        FIndPag = 0;
        if (const TXMLX_Node* pag = GrupoDaNota("pag"))
          if (const TXMLX_Node* dp = PesquisaNodeDoc(pag, "detPag")) FIndPag = StrToIntDef(Texto(dp, "indPag"), 0);
      }
    }
  }
  // A payment condition of zero or more chosen for the run replaces whatever the note says, and is
  // applied again on each call.
  if (FPagamento >= 0) FIndPag = FPagamento;
  return FIndPag;
}

int TXMLImportNFe::GetConsumidorFinal() {
  const std::string t = Texto(FNodeNF_ide, "indFinal");
  // An absent element gives -1, which keeps it apart from an explicit "0". Text that is not a
  // number raises a conversion error.
  return t.empty() ? -1 : StrToInt(t);
}

// Copies the withheld taxes from whichever of two layouts the totals carry, "retTrib" or else
// "vRetTribTot". FNodeNF_InfNfe must not be null; SetDados ensures that by refusing a note without
// items.
void TXMLImportNFe::Retencoes(TImportacaoLancamentoPadrao* prCab, bool prEntrada) {
  const TXMLX_Node* T = GrupoDaNota("total");
  if (const TXMLX_Node* r = T ? T->GetChildByName("retTrib") : nullptr) {
    // The social security base and value are kept for entries alone; on an exit both stay as
    // SetDados zeroed them.
    if (prEntrada) {
      FBaseFunRural = Moeda(r, "vBCRetPrev");
      FValorFunRural = Moeda(r, "vRetPrev");
    }
    prCab->SetVLRRETPISLay(Moeda(r, "vRetPis"));
    prCab->SetVLRRETCOFINSLay(Moeda(r, "vRetCOFINS"));
    prCab->SetVLRRETCSOCIALLay(Moeda(r, "vRetCSLL"));
    prCab->SetVLRRETIRLay(Moeda(r, "vIRRF"));
  } else if (const TXMLX_Node* v = T ? T->GetChildByName("vRetTribTot") : nullptr) {
    prCab->SetVLRRETPISLay(Moeda(v, "vRetPIS"));
    prCab->SetVLRRETCOFINSLay(Moeda(v, "vRetCofins"));
    prCab->SetVLRRETCSOCIALLay(Moeda(v, "vRetCSLL"));
    prCab->SetVLRRETIRLay(Moeda(v, "vIRRF"));
  }
  // Withheld ISS of every item of the note.
  Currency wISS;
  bool wTem = false;
  for (const TXMLX_Node* d : FNodeNF_InfNfe->GetListNodes("det"))
    if (const TXMLX_Node* i = PesquisaNodeDoc(d, "imposto"))
      if (const TXMLX_Node* s = i->GetChildByName("ISSQN")) {
        wISS = wISS + Moeda(s, "vISSRet");
        wTem = true;
      }
  // The flag separates a note without ISSQN items, whose field is left untouched, from one whose
  // items withheld nothing, which gets an explicit zero.
  if (wTem) prCab->SetVLRISSRETLay(wISS);
}

std::string TXMLImportNFe::GetEspecieTabela(const std::string& prModelo) {
  return VincModEspDAO ? VincModEspDAO->GetEspecieModelo(prModelo) : std::string();
}

// Fills what entry and exit headers share and sets FNumDoc. It writes the issue date it is given,
// so a caller that needs another one has to set it after this call.
void TXMLImportNFe::CamposCabecalho(TImportacaoLancamentoEntSai* prCab, TDateTime prEmissao) {
  const std::string wPresenca = Texto(FNodeNF_ide, "indPres");
  // Needs all three: idDest "1", presence "1" or "9", and indFinal "1". A missing element reads as
  // empty and makes the result false.
  prCab->SetOPINTERNALay(Texto(FNodeNF_ide, "idDest") == "1" && (wPresenca == "1" || wPresenca == "9") &&
                         Texto(FNodeNF_ide, "indFinal") == "1");
  prCab->SetEmitenteLay(GetEmitenteNota());
  prCab->SetCONSUFINALLay(GetConsumidorFinal());
  prCab->SetChaveNFeLay(TChaveNFE::GetMask(GetNumeroNFe()));
  // The note's identity from "ide": model, series, number, issue date, nature.
  const std::string wModelo = Texto(FNodeNF_ide, "mod");
  prCab->SetModeloLay(wModelo);
  prCab->SetSerieLay(Texto(FNodeNF_ide, "serie"));
  // The note's number, read once for the first and last number.
  const std::string wNumero = Texto(FNodeNF_ide, "nNF");
  prCab->SetNumDocIniLay(Variant(wNumero));
  prCab->SetDataEmissaoLay(prEmissao);
  prCab->SetDescNatOp(Texto(FNodeNF_ide, "natOp"));
  prCab->SetEspecieLay(GetEspecieTabela(wModelo));
  // Converted without a default, so an empty or non-numeric number raises an error rather than
  // storing the note under number 0.
  FNumDoc = StrToInt(wNumero);
  prCab->SetNumDocFimLay(Variant(wNumero));
  // The freight mode as the note codes it (the C100 freight indicator of the same codes).
  if (const TXMLX_Node* t = GrupoDaNota("transp")) {
    const std::string m = Trim(Texto(t, "modFrete"));
    // Accepts a single character out of 0, 1, 2, 3, 4 and 9 and turns it into its number by
    // subtracting '0'. Anything else leaves the freight field unset.
    if (m.size() == 1 && std::string("012349").find(m[0]) != std::string::npos) prCab->SetCIFFOBLay(m[0] - '0');
  }
}

// The note's day of issue (dhEmi, else dEmi); the zero date when the note has no "ide" group.
TDateTime TXMLImportNFe::DataEmissaoNota() const {
  if (!FNodeNF_ide) return TDateTime();
  return Data(FNodeNF_ide, "dhEmi").Value > 0 ? Data(FNodeNF_ide, "dhEmi") : Data(FNodeNF_ide, "dEmi");
}

// Writes the entry header and leaves its key in FChaveNota. It returns false, with the key at
// zero, when "ide" or the writer is missing or the date filter refuses the note.
bool TXMLImportNFe::SetDadosNotaEntrada() {
  AddLogProcesso("SetDadosNotaEntrada");
  FChaveNota = FNumDoc = 0;
  if (!FNodeNF_ide || !ImportacaoLancamentoEntrada) return false;
  const TDateTime d = DataEmissaoNota();
  const bool wTemEditEnt = FDataRefEnt.Value > 0;
  if (!PassaFiltroData(d, wTemEditEnt)) return false;
  CheckWriteLancamentoEntrada(false);
  TImportacaoLancamentoEntrada* E = ImportacaoLancamentoEntrada;
  // Comes ahead of the setters because several of them run on a condition, so a field they skip
  // depends on this start.
  E->InicializaVariaveis();
  E->SetCodEmpLay(FCodEmp);
  E->SetCodTerLay(FCodTerNota);
  E->SetUFTerLay(FSiglaUFTer);
  E->SetAltCodTerLay(FAltCodTer);
  E->SetCondPgtoLay(GetIndPag());
  // Staged in the session, the entry finds its participant by document when the review commits it
  // (a provisional code of the run means nothing there), as a staged exit does.
  if (GetEntradasNaSessao()) {
    E->SetNomeTerLay(FNomeTer);
    // A foreign participant has no document (none given, not "#"): the header keeps its name, by
    // which the commit finds it among the participants without one.
    E->SetCNPJTerLay(FCNPJTer);
    E->SetIETERLay(FIETer);
  }
  TDateTime wEntrada;
  // With the period starting on 1 April, a note of 20 March and FDataRefEnt 5 April, the entry is
  // dated 5 April. A note issued within the period keeps its own date of entry or exit, and the
  // issue date serves when it has none.
  if (wTemEditEnt && GetDataIniPeriodo().Value > d.Value)
    wEntrada = FDataRefEnt;
  else
    wEntrada = Data(FNodeNF_ide, "dhSaiEnt").Value > 0 ? Data(FNodeNF_ide, "dhSaiEnt") : Data(FNodeNF_ide, "dSaiEnt");
  if (wEntrada.Value <= 0) wEntrada = d;
  E->SetDataEntradaEntLay(wEntrada);
  CamposCabecalho(E, d);
  FDataDFe = wEntrada;
  E->SetCodTipoLay(107);
  // The booking month is year and month in one number: 5 April 2024 gives 2024 * 100 + 4 = 202404.
  // It follows the entry date, not the issue date.
  E->SetRefLanLay(YearOf(wEntrada) * 100 + MonthOf(wEntrada));
  if (FIDPulvo > 0) E->SetIDPulvo(FIDPulvo);
  {
    TDateTime wCanc;
    const int wSit = pVerificaNotaCancelada(true, wCanc);
    // A negative result means there is no situation to record, so the field is left alone; the
    // cancellation date goes along with situation 2 when one was found.
    if (wSit >= 0) E->SetCodSitNFLay(wSit);
    if (wSit == 2 && wCanc.Value > 0) E->SetDataCancLay(wCanc);
  }
  Retencoes(E, true);
  E->SetRegistro(false, false);
  // The key is available after SetRegistro and is what installments and product lines are stored
  // under.
  FChaveNota = E->GetChaveLancamento();
  TransferenciaCandidata(1, wEntrada);
  return true;
}

// Exit counterpart of SetDadosNotaEntrada, with the same refusals. The situation is built up in
// steps where a later rule replaces an earlier one, so their order is part of the result.
bool TXMLImportNFe::SetDadosNotaSaida() {
  AddLogProcesso("SetDadosNotaSaida");
  FChaveNota = FNumDoc = 0;
  if (!FNodeNF_ide || !ImportacaoLancamentoSaida) return false;
  const TDateTime d = DataEmissaoNota();
  const bool wTemEditExt = FDataExtemporanea.Value > 0;
  if (!PassaFiltroData(d, wTemEditExt)) return false;
  CheckWriteLancamentoSaida(false, true);
  TImportacaoLancamentoSaida* S = ImportacaoLancamentoSaida;
  S->InicializaVariaveis();
  S->SetCodEmpLay(FCodEmp);
  S->SetCodTerLay(FCodTerNota);
  S->SetAltCodTerLay(FAltCodTer);
  S->SetNomeTerLay(FNomeTer);
  S->SetUFTerLay(FSiglaUFTer);
  if (!FCNPJTer.empty()) S->SetCNPJTerLay(FCNPJTer);
  S->SetIETERLay(FIETer);
  S->SetManterPartTela(FManterPart);
  S->SetCondPgtoLay(GetIndPag());
  // Situation: special regime for a shipment whose goods are billed by another note.
  const std::string wCFOP = FCDSProdutos && !FCDSProdutos->IsEmpty() ? (FCDSProdutos->Last(), FCDSProdutos->AsString("bdCFOP")) : "";
  const TXMLX_Node* wInfProt = PesquisaNodeDoc(FNodeNF_protNFe, "infProt");
  const std::string t = Texto(wInfProt, "cStat");
  // Starts at 0 and is replaced in this order: last product's CFOP, protocol status on automatic
  // runs, finNFe "2", cancellation or denial found by pVerificaNotaCancelada, and finally a late
  // posting, which wins over all of them.
  int wSit = 0;
  // For these two CFOPs the protocol status decides: "101" gives 2, "110" gives 4 and anything
  // else, no protocol included, gives 8.
  if (wCFOP == "5929000" || wCFOP == "6929000") wSit = t == "101" ? 2 : t == "110" ? 4 : 8;
  if (Automatica(FTipoImportacaoAutomatica) && wInfProt) {
    if (t == "101") wSit = 2;
    else if (t == "110") wSit = 4;
  }
  if (Texto(FNodeNF_ide, "finNFe") == "2") wSit = 6;
  // The protocol's cancellation or denial, whoever runs the import.
  TDateTime wCanc;
  // Other results are ignored here, unlike on the entry, so they do not erase the situation worked
  // out above.
  if (const int wProt = pVerificaNotaCancelada(false, wCanc); wProt == 2 || wProt == 4) {
    wSit = wProt;
    if (wProt == 2 && wCanc.Value > 0) S->SetDataCancLay(wCanc);
  }
  TDateTime wSaida = Data(FNodeNF_ide, "dhSaiEnt").Value > 0 ? Data(FNodeNF_ide, "dhSaiEnt") : Data(FNodeNF_ide, "dSaiEnt");
  CamposCabecalho(S, d);
  // Late posting: with the period starting on 1 May, a note of 10 April and FDataExtemporanea 3
  // May, the header gets 3 May as issue and exit date and situation 1. This must follow
  // CamposCabecalho, which has just written the note's own issue date.
  if (wTemEditExt && GetDataIniPeriodo().Value > d.Value) {
    wSit = 1;
    wSaida = FDataExtemporanea;
    S->SetDataEmissaoLay(FDataExtemporanea);
    S->SetDataCancLay(d);
  }
  // Without a date of exit the issue date is used, so the booking month below is not computed from
  // a zero date.
  if (wSaida.Value <= 0) wSaida = d;
  S->SetDataSaidaLay(wSaida);
  S->SetCodSitNFLay(wSit);
  FDataDFe = wSaida;
  S->SetCodTipoLay(107);
  S->SetRefLanLay(YearOf(wSaida) * 100 + MonthOf(wSaida));
  if (FIDPulvo > 0) S->SetIDPulvo(FIDPulvo);
  // There may be no participant node, as with a dropped consumer; the city is then left unset, as
  // it is when the lookup gives no positive code.
  if (FParticipante)
    if (const TXMLX_Node* e = FParticipante->GetChildByName(FEndereco)) {
      // The note gives the city's national code; the header takes the registry's.
      const int wCid = TCidadeMGR::GetCodigoCidade(TConexaoBanco::Atual(), StrToIntDef(Texto(e, "cMun"), 0),
                                                   Texto(e, "xMun"), Texto(e, "UF"));
      if (wCid > 0) S->SetCodCidadeLay(wCid);
    }
  Retencoes(S, false);
  S->SetRegistro(false, false);
  FChaveNota = S->GetChaveLancamento();
  TransferenciaCandidata(2, wTemEditExt && GetDataIniPeriodo().Value > d.Value ? FDataExtemporanea : d);
  return true;
}

// Refills FCDSTotais with a single row for this note. The row is added even when the note has no
// ICMSTot group, so readers find a record with unset values. FTipoNFe must be set, since it picks
// the exempted ICMS option.
void TXMLImportNFe::SetDadosTotalNF() {
  LimpaCDS(FCDSTotais);
  FCDSTotais->Append();
  const TXMLX_Node* T = GrupoDaNota("total");
  const TXMLX_Node* I = T ? T->GetChildByName("ICMSTot") : nullptr;
  if (I) {
    const bool wLeva = FTipoNFe == tnEntrada ? FLevaICMSDesoneradoEnt : FLevaICMSDesoneradoSai;
    static constexpr std::pair<const char*, const char*> cCampos[] = {
        {"bdVLRSEGURO", "vSeg"},     {"bdVLRDESPESAS", "vOutro"}, {"bdVLRDESCNF", "vDesc"},
        {"bdVLRDESCNF", "vICMSDeson"}, {"bdVLRTOTALNF", "VNF"},   {"bdVLRFRETENF", "vFrete"},
        {"bdVLRSEGURONF", "vSeg"},   {"bdVLRFCPSTNF", "vFCPST"},  {"bdVLRSTNF", "vST"}};
    for (const auto& [wColuna, wTag] : cCampos) {
      // Exempted ICMS is added to the discount already in bdVLRDESCNF: vDesc 10.00 and vICMSDeson
      // 2.50 give 12.50. Its entry must stay after vDesc in the table, because the plain
      // assignment for vDesc would overwrite the sum.
      if (SameText(wTag, "vICMSDeson")) {
        if (wLeva) FCDSTotais->SetValue(wColuna, Variant(FCDSTotais->AsCurrency(wColuna) + Moeda(I, wTag)));
      } else {
        FCDSTotais->SetValue(wColuna, Variant(Moeda(I, wTag)));
      }
    }
  }
  FCDSTotais->Post();
}

// Writes one row per "dup" element under the header in FChaveNota, so it must follow the header,
// and M has to be the table of the same direction. A null table or a zero key ends it quietly.
void TXMLImportNFe::SetDadosParcelamento(TMovParMGR* M) {
  if (!M || FCodEmp <= 0 || FChaveNota <= 0) return;
  // When installments are launched automatically, those of the note are skipped unless
  // FManterParcelas asks to keep them.
  if (FLancaParcelaAuto && !FManterParcelas) return;
  if (GetIndPag() != 1) return;
  const TXMLX_Node* c = GrupoDaNota("cobr");
  if (!c) c = GrupoDaNota("cobranca");
  if (!c) return;
  int n = 0;
  for (const TXMLX_Node* wFilho : c->Children()) {
    if (wFilho->FTagName != "dup") continue;
    // Orders count the "dup" elements alone, from 1, and n moves on after a row is posted, so
    // other children of the group leave no gap in the numbering.
    const int o = n + 1;
    if (M->SearchKey("BDCODEMP;BDCHAVE;BDORDEMPAR", {Variant(FCodEmp), Variant(FChaveNota), Variant(o)})) continue;
    M->Append();
    if (M->GetHugeFileForTpIntegracao()) {
      // The session of the header the installment belongs to.
      if (M->GetSessaoImp() == 0 && M == MovParSaiDAO && LancamentoSaidaDAO) M->SetSessaoImp(LancamentoSaidaDAO->GetSessaoImp());
      M->SetSESSAO(M->GetSessaoImp());
    }
    M->SetCODEMP(FCodEmp);
    M->SetCHAVE(FChaveNota);
    M->SetORDEMPAR(o);
    M->SetPARCELAPAR(o);
    M->SetDUPLICATAPAR(Texto(wFilho, "nDup"));
    // An installment without a due date is still stored, with the date left unset; a malformed
    // date raises the error from Data.
    if (!Texto(wFilho, "dVenc").empty()) M->SetDATAVENCTOPAR(Data(wFilho, "dVenc"));
    M->SetVALORPAR(Moeda(wFilho, "vDup"));
    M->SetVALORBRUTO(Moeda(wFilho, "vDup"));
    M->Post();
    n = o;
  }
}

// ---- participant rules --------------------------------------------------------------------------

void TXMLImportNFe::DestinatarioNFCe() {
  // Applies to model 65 with FImportaNfce on; in other cases the recipient is left as found.
  if (!FNodeNF_dest || !FImportaNfce || Texto(FNodeNF_ide, "mod") != "65") return;
  // The company itself as recipient is kept even with an incomplete address, because dropping it
  // would change the direction GetTipoNFe works out.
  if (GetNFeMesmaEmpresa(GetCNPJ_CPF(tcDest))) return;
  // A consumer without an address, a name or a city code is no participant.
  const TXMLX_Node* e = FNodeNF_dest->GetChildByName("enderDest");
  if (!e || Texto(FNodeNF_dest, "xNome").empty() || Texto(e, "cMun").empty()) FNodeNF_dest = nullptr;
}

// Looks for a Brazilian document inside the foreign identification, and does so for addresses with
// country code 1058 alone. An empty result leaves the party without a document, and
// SetDadosparticipante then gives it state "EX".
std::string TXMLImportNFe::DocumentoEstrangeiroDoBrasil(const TXMLX_Node* prParticipante, const TXMLX_Node* prEndereco) {
  if (!prEndereco || StrToIntDef(Texto(prEndereco, "cPais"), 0) != 1058) return std::string();
  std::string w = Texto(prParticipante, "idEstrangeiro");
  // Keeps the last 14 characters, so a two-character prefix before a 14-digit CNPJ falls away. The
  // validity check then rejects whatever is no CPF or CNPJ.
  if (w.size() > 14) w = w.substr(w.size() - 14);
  return TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(w) ? w : std::string();
}

void TXMLImportNFe::PaisDoParticipante(const TXMLX_Node* prEndereco) {
  int wCodigo = StrToIntDef(Texto(prEndereco, "cPais"), 0);
  std::string wNome = Texto(prEndereco, "xPais");
  // Automatic runs get the country as "code - name" from some issuers.
  if (Automatica(FTipoImportacaoAutomatica))
    if (const auto p = wNome.find('-'); p != std::string::npos) {
      // For "1234 - NOME" the code becomes 1234 and the name "NOME", the code replacing the one
      // read from cPais.
      wCodigo = StrToIntDef(Trim(wNome.substr(0, p)), 0);
      wNome = Trim(wNome.substr(p + 1));
    }
  // Writes straight to the registry writer without testing it; SetDadosparticipante, which calls
  // this, has already returned when there is none.
  ImpCadTerceiros->SetCodPais(wCodigo);
  ImpCadTerceiros->SetNomePais(wNome);
}

}  // namespace escrita
