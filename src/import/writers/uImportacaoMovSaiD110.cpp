/*
 * Writes the three kinds of complement rows of a transport exit, each through its own borrowed
 * manager and with the same cycle: reset, setters, SetRegistro. The D110 and D120 writers number
 * their rows themselves by comparing company and key with those of the previous row written, so
 * the lines of one exit must arrive together. The D110 order is readable through OrdemST and goes
 * into the same BDORDEMST column that the D120 writer fills from its setter. The D130 writer finds
 * its row by company, key and the order it was given, so a repeated order accumulates into one
 * row.
 */
#include "import/writers/uImportacaoMovSaiD110.h"

#include "core/uUfDBMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TCOMPLCOND120.h"
#include "entries/sped/uOKA_EMP_TD110SAI.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

int CodigoUFImportacao(TUfMGR& prUF, const std::string& prSigla) {
  const std::string s = UpperCase(Trim(prSigla));
  // The short circuit keeps blank and marker texts away from the search, and GetCODUF is reached
  // only after LocalizaSigla has positioned the registry. " sp " is looked up as "SP".
  if (s.empty() || s == TRegistroImportacao::cTextoNaoDado || !prUF.LocalizaSigla(s)) return -1;
  return prUF.GetCODUF();
}

// ---- D110 -----------------------------------------------------------------------------------------

TImportacaoMovSaiD110::TImportacaoMovSaiD110(TComponent*) { InicializaVariaveis(); }

void TImportacaoMovSaiD110::InicializaVariaveis() {
  // The running order, the previous exit and the link counter are left alone: they must outlive
  // the reset between lines for the numbering to continue.
  FCodEmpLay = FChaveLay = FAltCodProdLay = FCodProdLay = TRegistroImportacao::cInteiroNaoDado;
  FVlrSerLay = FOutValLay = TRegistroImportacao::cMoedaNaoDada;
  FCodProdArqLay = TRegistroImportacao::cTextoNaoDado;
}

void TImportacaoMovSaiD110::SetRegistro() {
  if (!FDAOD110) return;
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  // Checked before the order advances and the row is appended, so a refused line leaves no gap in
  // the numbering.
  if (!FDAOProduto && FAltCodProdLay == 1) {
    DlgWarOk("Faltou setar o DAO de Produtos");
    return;
  }
  TDAOFactory& d = *FDAOD110;
  // Only the previous row written is remembered. Lines with keys 10, 10, 11 get orders 1, 2, 1; if
  // key 10 came back after 11, it would start again at 1.
  if (FCodEmpLay != FEmpAnterior || FChaveLay != FChaveAnterior) FOrdem = 0;
  ++FOrdem;
  d.Append();
  d.FieldByName("BDORDEMST").SetAsInteger(FOrdem);
  // Kept apart from FOrdem so that a caller's SetOrdemST cannot disturb the numbering.
  FOrdemST = FOrdem;
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  TRegistroImportacao::Grava(d, "BDVLRSER", FVlrSerLay);
  TRegistroImportacao::Grava(d, "BDOUTVAL", FOutValLay);
  const bool wLote = d.GetHugeFileForTpIntegracao();
  const std::string wProduto = Trim(FCodProdArqLay);
  if (wProduto != TRegistroImportacao::cTextoNaoDado) {
    // In bulk mode the file's product code goes only to BDCODSAIDA; otherwise both columns receive
    // it.
    if (!wLote) GravaColunaRevisao(d, "bdCODPRODARQ", Variant(wProduto));
    GravaColunaRevisao(d, "BDCODSAIDA", Variant(wProduto));
  }
  // The registry's product of the file's code (nothing links a staged row to its product later).
  if (FCodProdLay > 0) d.FieldByName("BDCODPROD").SetAsInteger(FCodProdLay);
  // Written as 0 whatever FAltCodProdLay holds; that field serves only the check for the product
  // manager above.
  GravaColunaRevisao(d, "bdALTCODPROD", Variant(0));
  if (wLote) {
    TRegistroImportacao::GravaSessao(d);
  } else {
    GravaColunaRevisao(d, "bdCODPRODVINC", Variant(0));
    GravaColunaRevisao(d, "BDORIGEMPROD", Variant(2));
    // FVinculo is not restarted per exit. With two items in the first exit and one in the second,
    // BDORDEMST runs 1, 2, 1 while BDORDVINCPRO runs 1, 2, 3, which tells apart the rows of the
    // whole run.
    GravaColunaRevisao(d, "BDORDVINCPRO", Variant(++FVinculo));
  }
  // Updated only when a row is really written, so lines refused above do not affect the next
  // comparison.
  FEmpAnterior = FCodEmpLay;
  FChaveAnterior = FChaveLay;
  d.Post();
}

// ---- D120 -----------------------------------------------------------------------------------------

TImportacaoMovSaiD120::TImportacaoMovSaiD120(TComponent*) : FUF(TUfMGR::CreateMgr(nullptr, false)) {
  InicializaVariaveis();
}

// Defined here because the header only forward-declares TUfMGR, and unique_ptr needs the complete
// type to delete it.
TImportacaoMovSaiD120::~TImportacaoMovSaiD120() = default;

void TImportacaoMovSaiD120::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemSTLay = FCodCidOrigemLay = FCodCidDestinoLay = TRegistroImportacao::cInteiroNaoDado;
  FUFLay = FPlacaLay = TRegistroImportacao::cTextoNaoDado;
}

void TImportacaoMovSaiD120::SetRegistro() {
  if (!FDAOD120) return;
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  TDAOFactory& d = *FDAOD120;
  // The item's order plays no part in the restart. Two items with two lines each give BDORDEMD120
  // 1, 2, 3, 4 beside BDORDEMST 1, 1, 2, 2.
  if (FCodEmpLay != FEmpAnterior || FChaveLay != FChaveAnterior) FOrdem = 0;
  ++FOrdem;
  d.Append();
  d.FieldByName("BDORDEMD120").SetAsInteger(FOrdem);
  FOrdemD120 = FOrdem;
  TRegistroImportacao::GravaSessao(d);
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  // Stored without a test, so the caller must hand the item's order after each
  // InicializaVariaveis; otherwise the marker itself is written.
  d.FieldByName("BDORDEMST").SetAsInteger(FOrdemSTLay);
  // Writes code and name together or not at all: a negative IBGE code means not given, and one
  // missing from the registry leaves both columns untouched.
  auto wCidade = [&](int prIBGE, const char* prCampo, const char* prNome) {
    if (prIBGE < 0) return;
    const TCidadesImportacao::TCidade c = TCidadesImportacao::PorIBGE(FDAOLancPadrao, prIBGE);
    if (c.Codigo <= 0) return;
    d.FieldByName(prCampo).SetAsInteger(c.Codigo);
    GravaColunaRevisao(d, prNome, Variant(c.Nome));
  };
  wCidade(FCodCidOrigemLay, "BDCODCIDORIG", "bdNOMCIDORIG");
  wCidade(FCodCidDestinoLay, "BDCODCIDDEST", "bdNOMCIDDEST");
  const int wUF = CodigoUFImportacao(*FUF, FUFLay);
  if (wUF >= 0) d.FieldByName("BDCODUF").SetAsInteger(wUF);
  TRegistroImportacao::GravaTexto(d, "BDPLACAVEICULO", FPlacaLay);
  FEmpAnterior = FCodEmpLay;
  FChaveAnterior = FChaveLay;
  d.Post();
}

// ---- D130 -----------------------------------------------------------------------------------------

TImportacaoMovSaiD130::TImportacaoMovSaiD130(TComponent*) : FUF(TUfMGR::CreateMgr(nullptr, false)) {
  InicializaVariaveis();
}

TImportacaoMovSaiD130::~TImportacaoMovSaiD130() = default;

void TImportacaoMovSaiD130::InicializaVariaveis() {
  // FOrdem is absent from this reset, so the order given by Setordem holds until the caller
  // changes it.
  FCodEmpLay = FChaveLay = FCodTerConsigLay = FCodTerRedespLay = FAltConsigLay = FAltRedespLay =
      FCodCidOrigemLay = FCodCidDestinoLay = FIndFreteRedLay = TRegistroImportacao::cInteiroNaoDado;
  for (std::string* t : {&FCNPJConsigLay, &FCNPJRedespLay, &FNomeConsigLay, &FNomeRedespLay, &FIEConsigLay, &FIERedespLay, &FNomeCidOrigemLay,
                         &FUFCidOrigemLay, &FNomeCidDestinoLay, &FUFCidDestinoLay, &FPlacaLay, &FUFLay})
    *t = TRegistroImportacao::cTextoNaoDado;
  VlrLiqFrete = VlrSECCAT = VlrDespacho = VlrPedagio = VlrOutVal = VlrTotalFrete = Currency();
}

bool TImportacaoMovSaiD130::ExisteRegistro() {
  // The order is part of the key, so lines of one exit with orders 1 and 2 are separate rows,
  // while a second line with order 1 reopens the first.
  return TRegistroImportacao::EditaOuInclui(*FDAOD130, "BDCODEMP;BDCHAVE;BDORDEM",
                                            {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdem)});
}

void TImportacaoMovSaiD130::SetRegistro() {
  if (!FDAOD130) return;
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  // Either participant marked 1 is enough to refuse the whole line, before any row is opened.
  if (!FDAOTerceiro && (FAltConsigLay == 1 || FAltRedespLay == 1)) {
    DlgWarOk("Faltou setar o DAO de Terceiros");
    return;
  }
  TDAOFactory& d = *FDAOD130;
  ExisteRegistro();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  d.FieldByName("BDORDEM").SetAsInteger(FOrdem);
  const std::string n = TRegistroImportacao::cTextoNaoDado;
  if (d.GetHugeFileForTpIntegracao()) TRegistroImportacao::GravaSessao(d);
  // Consignee and redispatcher: code, mark (1: a participant the same import adds, re-keyed at the
  // confirmation), CNPJ and name, staged as in memory (the review and the server's link read them).
  struct {
    int Codigo, Alteracao;
    // References into the writer's own fields; the table lives only for this call, so nothing is
    // copied.
    const std::string &CNPJ, &Nome;
    const char *CampoCodigo, *CampoAlteracao, *CampoCNPJ, *CampoNome;
  } wPessoas[] = {{FCodTerConsigLay, FAltConsigLay, FCNPJConsigLay, FNomeConsigLay, "BDCODTERCONSIGNATARIO",
                   "BDALTCODTERCONSIGNATARIO", "BDCNPJ", "BDNOMECONSIGNATARIO"},
                  {FCodTerRedespLay, FAltRedespLay, FCNPJRedespLay, FNomeRedespLay, "BDCODTERREDESPACHANTE",
                   "BDALTCODTERREDESPACHANTE", "BDCNPJ2", "BDNOMEREDESPACHANTE"}};
  for (const auto& p : wPessoas) {
    if (p.Codigo > 0) d.FieldByName(p.CampoCodigo).SetAsInteger(p.Codigo);
    // Marks are written from 0 up, unlike codes, which must be above 0: a mark of 0 is a value and
    // replaces an earlier 1 on an edited row.
    if (p.Alteracao >= 0) GravaColunaRevisao(d, p.CampoAlteracao, Variant(p.Alteracao));
    if (p.CNPJ != n) GravaColunaRevisao(d, p.CampoCNPJ, Variant(p.CNPJ));
    if (p.Nome != n) GravaColunaRevisao(d, p.CampoNome, Variant(p.Nome));
  }
  GravaIEImportacao(d, "BDIETER", FIEConsigLay);
  GravaIEImportacao(d, "BDIETERREDESPACHANTE", FIERedespLay);
  // The IBGE code takes precedence, and the name is tried only when no code was given: a code that
  // is not found does not fall back to the name. Found by code, the registry's name is stored;
  // found by name, the name as the source gave it.
  auto wCidade = [&](int prIBGE, const std::string& prNome, const std::string& prUF, const char* prCampo,
                     const char* prCampoNome) {
    if (prIBGE >= 0) {
      const TCidadesImportacao::TCidade c = TCidadesImportacao::PorIBGE(FDAOLancPadrao, prIBGE);
      if (c.Codigo > 0) {
        d.FieldByName(prCampo).SetAsInteger(c.Codigo);
        GravaColunaRevisao(d, prCampoNome, Variant(c.Nome));
      }
    } else if (prNome != n) {
      const TCidadesImportacao::TCidade c = TCidadesImportacao::PorNome(FDAOLancPadrao, prNome, prUF);
      if (c.Codigo > 0) {
        d.FieldByName(prCampo).SetAsInteger(c.Codigo);
        GravaColunaRevisao(d, prCampoNome, Variant(prNome));
      }
    }
  };
  wCidade(FCodCidOrigemLay, FNomeCidOrigemLay, FUFCidOrigemLay, "BDCODCIDORIGEM", "bdNOMECIDORIGEM");
  wCidade(FCodCidDestinoLay, FNomeCidDestinoLay, FUFCidDestinoLay, "BDCODCIDDESTINO", "bdNOMECIDDESTINO");
  if (FIndFreteRedLay >= 0) d.FieldByName("BDINDFRETERED").SetAsInteger(FIndFreteRedLay);
  if (Trim(FPlacaLay) != n) d.FieldByName("BDPLACAID").SetAsString(Trim(FPlacaLay));
  const int wUF = CodigoUFImportacao(*FUF, FUFLay);
  if (wUF >= 0) d.FieldByName("BDCODUF").SetAsInteger(wUF);
  // Amounts of 0 are skipped and the others added to the row: two lines of the same order with
  // tolls of 30 and 20 leave BDVLRPEDAGIO at 50.
  for (auto [c, v] : {std::pair{"BDVLRLIQFRETE", VlrLiqFrete}, std::pair{"BDVLRSECCAT", VlrSECCAT},
                      std::pair{"BDVLRDESPACHO", VlrDespacho}, std::pair{"BDVLRPEDAGIO", VlrPedagio},
                      std::pair{"BDVLROUTVAL", VlrOutVal}, std::pair{"BDVLRTOTALFRETE", VlrTotalFrete}})
    if (v > Currency()) TRegistroImportacao::Soma(d, c, v);
  d.Post();
}

}  // namespace escrita
