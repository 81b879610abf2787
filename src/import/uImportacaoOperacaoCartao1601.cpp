/*
 * Writes one row of the 1601 card-operation register per SetRegistro call from the layout values
 * held in the object. Up to two participants, IP and IT, are identified first: mode 0 queries the
 * registry view, mode 1 searches the participants of the import, and other modes look nothing up.
 * Both go through the same Resolve, which overwrites the document, code and name of its side when
 * it finds a match. SetRegistro then numbers the row per company and posts it, so the layout
 * values and the managers must be set before the call. The last registry query and its rows are
 * kept between calls.
 */
#include "import/uImportacaoOperacaoCartao1601.h"

#include "import/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoOperacaoCartao1601_ {

// Keeps the ASCII digits in their order: "12.345.678/0001-90" gives "12345678000190", and a text
// without digits gives an empty string, which callers test before comparing.
std::string DigitosDocumento1601(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

// A lone "#" counts as no document, like a blank, so the lookups then go by code.
bool CNPJDado1601(const std::string& prCNPJ) {
  const std::string t = Trim(prCNPJ);
  return !t.empty() && t != "#";
}

// The registry's CNPJ/CPF without its punctuation.
const TTextoSQL cSemPontuacao1601(
    "REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(BDCGCTER, ''), '.', ''), '/', ''), '-', ''), ' ', '')");

}  // namespace uImportacaoOperacaoCartao1601_

using namespace uImportacaoOperacaoCartao1601_;

TImportacaoOperacaoCartao1601::TImportacaoOperacaoCartao1601(TComponent* prOwner)
    : TComponent(prOwner), FOwner(prOwner) {
  InicializaVariaveis();
}

TImportacaoOperacaoCartao1601::~TImportacaoOperacaoCartao1601() {
  FDaoLancOpeCartao1601 = nullptr;
  FDAOTerceiro = nullptr;
}

// Clears just the resolved participants; the layout values, the key counters and the kept query
// stay as they are.
void TImportacaoOperacaoCartao1601::InicializaVariaveis() {
  FCodTerIP = FCodTerIT = 0;
  FNomeTerIP.clear();
  FNomeTerIT.clear();
  FCNPJTerIP.clear();
  FCNPJTerIT.clear();
}

// With no match, or with neither a document nor a code of at least 1, the three reference
// parameters keep their values.
void TImportacaoOperacaoCartao1601::ResolveNaBase(int prCodLay, std::string& prCNPJ, int& prCodTer,
                                                  std::string& prNome) {
  // By CNPJ/CPF (as the registry holds it or by its digits) or nickname; else by the code.
  const std::string wTexto = Trim(prCNPJ);
  const bool wPorDocumento = CNPJDado1601(prCNPJ);
  // A code already resolved wins over the layout code, and both matter only when no document is
  // given.
  const int wCodigo = prCodTer >= 1 ? prCodTer : prCodLay;
  if (!wPorDocumento && wCodigo < 1) return;
  TTextoSQL w("SELECT BDCODTER, BDNOMETER, BDCGCTER, BDAPELIDOTER FROM VW_TTERCEIRO WHERE ");
  if (wPorDocumento) {
    w << "BDCGCTER = ";
    w.Literal(wTexto) << " OR BDAPELIDOTER = ";
    w.Literal(wTexto);
    if (!DigitosDocumento1601(wTexto).empty()) {
      w << " OR " << cSemPontuacao1601 << " = ";
      w.Literal(DigitosDocumento1601(wTexto));
    }
  } else {
    w << "BDCODTER = " << wCodigo;
  }
  // The lowest code comes first, so when several participants match, the same one is chosen on
  // each run.
  w << " ORDER BY BDCODTER";
  // Consecutive lines often name the same participant: an equal query text reuses the rows already
  // read, and a different text replaces them.
  if (w.Texto() != FConsultaBase) {
    FConsultaBase = w.Texto();
    FParticipantesBase.clear();
    for (auto& l : FDaoLancOpeCartao1601->Conexao().ConsultaSQL(FConsultaBase))
      FParticipantesBase.push_back({static_cast<int>(l[0].AsInt64Def()), l[1].IsNull() ? "" : l[1].AsString(),
                                    l[2].IsNull() ? "" : l[2].AsString(), l[3].IsNull() ? "" : l[3].AsString()});
  }
  const TParticipanteRegistro* wAchado = nullptr;
  // A document match on any row beats a nickname match on an earlier row, which is why the rows
  // are walked twice.
  if (wPorDocumento) {
    for (const auto& p : FParticipantesBase)
      if (p.CNPJ == wTexto || (!DigitosDocumento1601(wTexto).empty() && DigitosDocumento1601(p.CNPJ) == DigitosDocumento1601(wTexto))) {
        wAchado = &p;
        break;
      }
    if (!wAchado)
      for (const auto& p : FParticipantesBase)
        if (p.Apelido == wTexto) {
          wAchado = &p;
          break;
        }
  } else if (!FParticipantesBase.empty()) {
    wAchado = &FParticipantesBase.front();
  }
  if (!wAchado) return;
  prCodTer = wAchado->Codigo;
  prNome = wAchado->Nome;
  prCNPJ = wAchado->CNPJ;
}

// In mode 1 the code is searched only when no document is given; a document that is not found does
// not fall back to it.
void TImportacaoOperacaoCartao1601::Resolve(int prModo, int prCodLay, std::string& prCNPJ, int& prCodTer,
                                            std::string& prNome) {
  if (prModo == 0) {
    ResolveNaBase(prCodLay, prCNPJ, prCodTer, prNome);
    return;
  }
  if (prModo != 1 || !FDAOTerceiro) return;
  TDAOFactory* t = FDAOTerceiro;
  bool wAchou = false;
  if (CNPJDado1601(prCNPJ))
    wAchou = t->SearchKey("BDCGCTER", {Variant(Trim(prCNPJ))});
  else if (prCodLay > 0)
    wAchou = t->SearchKey("BDCODTER", {Variant(prCodLay)});
  if (!wAchou) return;
  prCodTer = static_cast<int>(t->FN("BDCODTER").AsInteger());
  prCNPJ = TDAOFactory::CampoTexto(t, "BDCGCTER");
  prNome = TDAOFactory::CampoTexto(t, "BDNOMETER");
}

void TImportacaoOperacaoCartao1601::SetDadosTerceirosIP() {
  Resolve(FAltCodParIPLay, FCodParIPLay, FCNPJTerIP, FCodTerIP, FNomeTerIP);
}

void TImportacaoOperacaoCartao1601::SetDadosTerceirosIT() {
  Resolve(FAltCodParITLay, FCodParITLay, FCNPJTerIT, FCodTerIT, FNomeTerIT);
}

// Raises without its manager, and leaves with a warning when mode 1 lacks the participants'
// manager; in both cases nothing is appended.
void TImportacaoOperacaoCartao1601::SetRegistro() {
  if (!FDaoLancOpeCartao1601) throw Exception("Programador: o DAO das operações com cartão 1601 não foi definido.");
  // Either participant to be found among the import's participants needs them, before any lookup.
  if (!FDAOTerceiro && (FAltCodParIPLay == 1 || FAltCodParITLay == 1)) {
    MessageDlgKVT("Faltou setar o DAO de Terceiros", mtWarning, {mbOK}, 0);
    return;
  }
  if (FCodParIPLay > 0) SetDadosTerceirosIP();
  if (FCodParITLay > 0) SetDadosTerceirosIT();
  TOKA_EMP_TMOVOPECARTAO1601MGR& d = *FDaoLancOpeCartao1601;
  // Keys count up separately for each company.
  FChaveLancamento = ++FSeqChave[FCodEmpLay];
  d.Append();
  d.SetCHAVE(FChaveLancamento);
  d.SetCODEMP(FCodEmpLay);
  // An unresolved participant leaves its columns untouched, and the name and document columns are
  // filled only where the row has them.
  if (FCodTerIP > 0) {
    d.SetCODPARIP(FCodTerIP);
    if (TField* f = d.FindField("BDNOMETERIP")) f->SetAsString(FNomeTerIP);
    if (TField* f = d.FindField("BDCNPJIP")) f->SetAsString(DigitosDocumento1601(FCNPJTerIP));
  }
  if (FCodTerIT > 0) {
    d.SetCODPARIT(FCodTerIT);
    if (TField* f = d.FindField("BDNOMETERIT")) f->SetAsString(FNomeTerIT);
    if (TField* f = d.FindField("BDCNPJIT")) f->SetAsString(DigitosDocumento1601(FCNPJTerIT));
  }
  // A negative mode means not set and is not written.
  if (FAltCodParIPLay >= 0)
    if (TField* f = d.FindField("BDALTCODTERIP")) f->SetAsInteger(FAltCodParIPLay);
  if (FAltCodParITLay >= 0)
    if (TField* f = d.FindField("BDALTCODTERIT")) f->SetAsInteger(FAltCodParITLay);
  d.SetREFERENCIA(FRefLay);
  d.SetVLRVENDAS(FVlrVendasLay);
  d.SetVLRSERVICO(FVlrServicoLay);
  d.SetVLRTOTAL(FVlrTotalLay);
  d.Post();
}

}  // namespace escrita
