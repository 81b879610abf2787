// Registers of block 1 of the SPED importer: exports (1100, 1105, 1110) and a fuel station's day
// (1300 fuel, 1310 tank movement, 1320 nozzle sales, 1350 pump, 1360 seals, 1370 nozzles), with
// the tanks resolved against the staged and the stored ones; and the complementary information of
// block 0 (0450).
//
// Fuel rows carry the run's provisional codes (tanks, pumps, seals, nozzles, movements); a row that
// stands for a stored one names it in BDEDITCHAVE, and BDALTCODTANQUE / BDALTCODBOMBA / BDALTCODBICO
// say whether a code it refers to is provisional (1) or stored (0). The review replaces provisional
// codes by the server's.

#include <algorithm>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "import/stock/uExportacoesDBMGR.h"
#include "import/stock/uImportacaoExportacoes.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/ImportacaoFatConv.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRBloco1_ {

// A whole number of the file (0 when it is none).
int InteiroBloco1(const std::string& prTexto) { return StrToIntDef(Trim(prTexto), 0); }

// A code written with a leading zero loses it ("01" → "1"; "0" stays).
std::string SemZeroInicialBloco1(const std::string& prTexto) {
  // One zero goes and no more, so "007" comes back as "07"; a blank text comes back empty.
  const std::string t = Trim(prTexto);
  return t.size() > 1 && t[0] == '0' ? t.substr(1) : t;
}

// A decimal of the file (the decimal comma), 0 when it is none.
double DecimalBloco1(const std::string& prTexto) { return TImportacaoSpedMGR::GetValorExt(prTexto); }

// Zero and negative values count as no date. SetDadosTanques relies on this when it uses -1 as its
// mark for "no date".
bool DataDadaBloco1(TDateTime prData) { return prData.Value > 0; }

}  // namespace uImportacaoSpedMGRBloco1_

using namespace uImportacaoSpedMGRBloco1_;

// ---- The managers of a pass ------------------------------------------------------------------------

void TImportacaoSpedMGR::CriaGerenciadoresBloco1() {
  // The counters are raised before use, so the first code of a kind is 1, and 0 tells the handlers
  // of child lines (1105, 1110, 1320, 1360, 1370) that no parent row has been numbered yet.
  FChave1100 = FOrdem1105 = FOrdem1110 = 0;
  FExportacaoGuardada = false;
  FChave1310 = FChave1320 = FCodBomba = FCodLacre = FCodTanque = FOrdVincProTanque = 0;
  FEditChaveBomba = 0;
  FChavesTanqueBomba.clear();
  FCdsVolumeVendas1320.clear();
  // Exports: the three records on one session.
  FImportacaoNFExp1100 = Guarda(new TImportacaoNFExp1100(this));
  // The three export importers are nested: 1110 is reached through 1105, and 1105 through 1100.
  // The participant manager must exist before this line runs, since it is handed over here.
  FImportacaoNFExp1100->GetImportacao1105()->GetImportacao1110()->SetDAOTerceiro(FParticipanteDAO);
  // Conversion factors of block 0, held for the review with the products.
  FFatConvDAO = Guarda(CriaMgrTabela<TDAOFactory>(this, LigacaoTabela("TFATCONV", false, true, false, "", "tbTFATCONV")));
  // The company code -1 is there to match no row: the manager gets the table's columns and starts
  // empty.
  FFatConvDAO->CommandText("select * from TFATCONV where BDCODEMP = -1");
  FImportacaoFatConv = Guarda(new TIMPORTACAO_FATCONV(this));
  FImportacaoFatConv->SetDAOFatConv(FFatConvDAO);
  FImportacaoFatConv->SetDAOUnidadeMedida(FUnidadeMedidaDAO);
  // Complementary information of block 0.
  FImportacaoInfComplementar = std::make_shared<TImportacaoInfComplementar>(FOKA_BASE_TCADINFCOMDAO);
  // The fuel registries share one consultation list, so that nozzles are checked against the
  // tanks and pumps this run stages and the company's stored ones.
  FListaConsultaCombustivel = Guarda(new TObjListaDAOConsulta(this));
  // The casts give the braced list one element type, as the three managers are of different
  // classes.
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(FOKA_EMP_TCADTANQUEDAO), static_cast<TDAOFactory*>(FOKA_EMP_TCADBOMBADAO),
                         static_cast<TDAOFactory*>(FOKA_EMP_TCADBICODAO)})
    if (d) d->SetObjListaDaoConsulta(FListaConsultaCombustivel);
  if (FOKA_EMP_TCADTANQUEDAO) FOKA_EMP_TCADTANQUEDAO->SetDAOExistentes(FCodEmp);
  // The stored pumps and seals loaded here are what SetDados1350 and SetDados1360 search to tell a
  // stored one from a new one.
  if (FOKA_EMP_TCADBOMBADAO) {
    FOKA_EMP_TCADBOMBADAO->SetDAOExistentes(FCodEmp);
    if (TOKA_EMP_TCADLACREMGR* l = FOKA_EMP_TCADBOMBADAO->GetOKA_EMP_TCADLACREDBMGR()) l->SetDAOLacresExistentes(FCodEmp);
  }
  if (FOKA_EMP_TCADBICODAO) FOKA_EMP_TCADBICODAO->SetDAOExistentes(FCodEmp);
  // A day of a tank stored before is told by the review and not stored twice.
  if (FOKA_EMP_TMOVCOMBDAO) FOKA_EMP_TMOVCOMBDAO->SetDaoMovExistentes(FCodEmp, GetDataIni(), GetDataFim());
  // The stored tanks with their fuel's item code (the file names fuels by it).
  FTanquesExistentes.clear();
  // The left join keeps a tank whose product has no row in TCADPRO_VINC; its item code is then
  // empty. The order by tank code matters too: SetDadosTanques takes the first entry that fits, so
  // the lowest code wins when several do.
  TTextoSQL t("SELECT T.BDCODTANQUE, T.BDNUMERO, T.BDCODPROD, T.BDCAPTANQUE, T.BDAPELIDO, P.BDCODSAIDA, "
              "T.BDDTINICIOUSO, T.BDDTFIMUSO FROM OKA_EMP_TCADTANQUE T LEFT JOIN TCADPRO_VINC P ON P.BDCODEMP = "
              "T.BDCODEMP AND P.BDCODPROD = T.BDCODPROD WHERE T.BDCODEMP = ");
  t << FCodEmp << " ORDER BY T.BDCODTANQUE";
  for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(t.Texto())) {
    TTanqueExistente e;
    e.FCodTanque = l[0].IsNull() ? 0 : l[0].AsInteger();
    e.FNumero = l[1].IsNull() ? 0 : l[1].AsInteger();
    e.FCodProd = l[2].IsNull() ? 0 : l[2].AsInteger();
    e.FCapTanque = l[3].IsNull() ? 0 : l[3].AsInteger();
    e.FApelido = l[4].IsNull() ? std::string() : Trim(l[4].AsStringDef());
    e.FCodSaida = l[5].IsNull() ? std::string() : Trim(l[5].AsStringDef());
    if (!l[6].IsNull()) e.FDtInicioUso = l[6].AsDateTime();
    if (!l[7].IsNull()) e.FDtFimUso = l[7].AsDateTime();
    FTanquesExistentes.push_back(e);
  }
  // Whether stored tanks are updated by the import: the company's plan of inconsistency actions.
  FAtualizaTanques = true;
  TTextoSQL a("SELECT A.BDATUTANQUE FROM TEMPRESAS E JOIN OKA_BASE_TACOESINCONS A ON A.BDCODPLANOINCONS = "
              "E.BDCODPLANOINCONS WHERE E.BDCODEMP = ");
  a << FCodEmp;
  const Variant v = TConexaoBanco::Atual().ValorSQL(a.Texto());
  if (!v.IsNull()) FAtualizaTanques = !SameText(Trim(v.AsStringDef()), "FALSE");
}

// The list runs from parent to child (1100, 1105, 1110), the order in which the keys depend on one
// another. It is empty until CriaGerenciadoresBloco1 has created the importers.
std::vector<TDAOFactory*> TImportacaoSpedMGR::GetSessaoBloco1() const {
  if (!FImportacaoNFExp1100) return {};
  TImportacaoNFExp1105* r = FImportacaoNFExp1100->GetImportacao1105();
  return {FImportacaoNFExp1100->GetOKA_EMP_TMOVEXPMGR(), r->GetDao1105(), r->GetImportacao1110()->GetDao1110()};
}

std::vector<TDAOFactory*> TImportacaoSpedMGR::GetExportacoesBloco1() const { return GetSessaoBloco1(); }

// ---- 0220 ------------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDados0220() {
  if (!FImportacaoFatConv || !FImportacaoCadProdutos) return;
  // The line names no product of its own; it belongs to the one the product importer currently
  // holds, so the 0220 lines must be handled before the next product is read.
  const std::string wCodigo = FImportacaoCadProdutos->GetCodProdArq();
  // 1. Unit and factor are both needed.
  const bool wSemUnidade = Trim(Campo(2)).empty(), wSemFator = Trim(Campo(3)).empty();
  if (wSemUnidade || wSemFator) {
    // The text is put together from what is missing: with both absent it reads "unidade de medida
    // e fator de conversão não informados", with one absent the ending is singular.
    std::string wParte = wSemUnidade ? "unidade de medida" : "";
    if (wSemFator) wParte += std::string(wSemUnidade ? " e " : "") + "fator de conversão";
    const char* wSufixo = wSemUnidade && wSemFator ? " não informados" : " não informado";
    if (FInconsistencias)
      FInconsistencias->Add_Atencao("Registro 0220 código do produto \"" + wCodigo + "\": " + wParte + wSufixo +
                                    ", registro não será importado.");
    return;
  }
  // 2. to 4.
  ++FOrdem0220;
  TIMPORTACAO_FATCONV& r = *FImportacaoFatConv;
  r.InicializaVariaveis();
  r.SetCodEmpLay(FCodEmp);
  r.SetCodProdLay(FImportacaoCadProdutos->GetCodProdResolvido());
  r.SetCodSaidaLay(wCodigo);
  r.SetApeUniMedLay(UpperCase(Trim(Campo(2))));
  SetLancaUnidadeMedida(Campo(2));
  r.SetFatorConverLay(GetValorCurr(Campo(3)));
  // Dividing the year-and-month reference by 100 leaves the year: 202112 gives 2021 and field 4 is
  // not read, 202201 gives 2022 and it is.
  if (wRefArquivo / 100 > 2021) r.SetCodEANLay(Trim(Campo(4)));
  r.SetCodFatConLay(FOrdem0220);
  r.SetRegistro();
}

// ---- 0450 ------------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDados0450() {
  if (!FImportacaoInfComplementar || !FOKA_BASE_TCADINFCOMDAO) return;
  TImportacaoInfComplementar& r = *FImportacaoInfComplementar;
  r.InicializaVariaveis();
  r.SetCodInfComLay(Campo(2));
  r.SetCodEmpLay(FCodEmp);
  // The cut comes before the trim, so leading blanks count towards the 255 characters and the
  // stored text may be shorter than that.
  r.SetDescInfComLay(Trim(Campo(3).substr(0, 255)));
  r.SetCodTipoLay(GetCodTipoSped());
  r.SetRegistro(false);
  CheckWriteInformacaoComplementar(false);
}

// ---- Exports 1100, 1105, 1110 ------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDados1100() {
  TImportacaoNFExp1100* r = FImportacaoNFExp1100;
  // Cleared before anything else, so that a skipped export does not also silence the documents of
  // the next one.
  FExportacaoGuardada = false;
  if (!r) return;
  // An export the company has stored with this declaration, registration, bill of lading and nature
  // (a second run of the file) is told and not written again, nor its documents.
  {
    // Null and blank are made equal on the stored side, so an export stored without a registration
    // or bill of lading still matches a line that leaves those fields empty. The company and all
    // four values must agree.
    TTextoSQL w("SELECT FIRST 1 1 FROM OKA_EMP_TMOVEXP E WHERE E.BDCODEMP = ");
    w << FCodEmp << " AND COALESCE(TRIM(E.BDNUMDECLARACAO), '') = ";
    w.Literal(Trim(Campo(3)));
    w << " AND COALESCE(TRIM(E.BDNUMREGISTRO), '') = ";
    w.Literal(Trim(Campo(6)));
    w << " AND COALESCE(TRIM(E.BDNUMCONHECIMENTO), '') = ";
    w.Literal(Trim(Campo(8)));
    // A missing nature is compared as -1 on both sides, which keeps it apart from a nature given
    // as 0.
    w << " AND COALESCE(E.BDNATEXP, -1) = " << (Trim(Campo(5)).empty() ? -1 : InteiroBloco1(Campo(5)));
    if (!TConexaoBanco::Atual().ValorSQL(w.Texto()).IsNull()) {
      // FChave1100 still holds the number of the export before this one. Without this flag the
      // 1105 and 1110 lines that follow would be attached to that earlier export.
      FExportacaoGuardada = true;
      FInconsistencias->Add_Atencao("Exportação " + Trim(Campo(3)) + " não importada, a mesma já se encontra na base!");
      return;
    }
  }
  r->InicializaVariaveis();
  ++FChave1100;
  r->SetCodEmp(FCodEmp);
  r->Setchave(FChave1100);
  // A document indicator that is no number stops the run.
  r->FIndDoc = StrToInt(Trim(Campo(2)));
  r->SetNroDE(Campo(3));
  // Whatever is not a positive date is passed on as exactly 0, so the setters below get one single
  // value for "not given".
  auto wData = [this](int i) {
    const TDateTime d = GetDataFormatada(Campo(i));
    return DataDadaBloco1(d) ? d : TDateTime(0.0);
  };
  r->SetDTDE(wData(4));
  r->SetNatExp(InteiroBloco1(Campo(5)));
  r->SetNroRE(Campo(6));
  r->SetDTRE(wData(7));
  r->SetChcEmb(Campo(8));
  r->SetDTChc(wData(9));
  r->SetDTAvb(wData(10));
  r->SetTPChc(SemZeroInicialBloco1(Campo(11)));
  // The country by its code in the layout's table (the code the export writes back).
  if (const int wPais = InteiroBloco1(SemZeroInicialBloco1(Campo(12))); wPais > 0) {
    // If several countries share the layout's code, the lowest BDCODPAIS is taken; if none has it,
    // the country is not set.
    TTextoSQL w("SELECT FIRST 1 BDCODPAIS FROM TPAIS WHERE BDCODSPED = ");
    w << wPais << " ORDER BY BDCODPAIS";
    const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
    if (!v.IsNull()) r->SetPais(v.AsInteger());
  }
  r->SetRegistro();
  // Documents are numbered within their export. FOrdem1110 goes back to 0 as well, and a 1110 line
  // is refused until a 1105 line has raised FOrdem1105 again.
  FOrdem1105 = 0;
  FOrdem1110 = 0;
}

// Writes a document under the current export. The link is the pair of FChave1100 and FOrdem1105:
// the second document of the third export written gets 3 and 2. Lines without an export, or under
// one found stored, are dropped.
void TImportacaoSpedMGR::SetDados1105() {
  if (!FImportacaoNFExp1100 || FChave1100 <= 0 || FExportacaoGuardada) return;
  TImportacaoNFExp1105* r = FImportacaoNFExp1100->GetImportacao1105();
  ++FOrdem1105;
  r->InicializaVariaveis();
  r->SetCodEmp(FCodEmp);
  r->Setchave(FChave1100);
  r->SetOrdem(FOrdem1105);
  const std::string wModelo = IntToStr(TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(Campo(2)));
  r->SetCodMod(wModelo);
  // The access key is taken for model 55 alone, with its punctuation removed; for other models
  // field 5 is not read.
  if (wModelo == "55") r->SetChvNfe(TiraTodosSinais(Trim(Campo(5))));
  r->SetSerie(Campo(3));
  r->SetNumDoc(InteiroBloco1(Campo(4)));
  const TDateTime d = GetDataFormatada(Campo(6));
  if (DataDadaBloco1(d)) r->SetDtDoc(d);
  r->SetCodItem(GetCodigoItemArquivo(Campo(7)));
  r->SetRegistro();
  // The 1110 lines are numbered afresh under this document.
  FOrdem1110 = 0;
}

// Writes a line under the current document with a key of three parts. The second 1110 line of the
// third document of export 1 gets 1, 3 and 2. All three counters must come from the same export,
// hence the guards on both parents.
void TImportacaoSpedMGR::SetDados1110() {
  if (!FImportacaoNFExp1100 || FChave1100 <= 0 || FOrdem1105 <= 0 || FExportacaoGuardada) return;
  TImportacaoNFExp1110* r = FImportacaoNFExp1100->GetImportacao1105()->GetImportacao1110();
  ++FOrdem1110;
  r->InicializaVariaveis();
  r->SetCodEmp(FCodEmp);
  r->SetChave(FChave1100);
  r->SetOrdem(FOrdem1105);
  r->SetOrdemED(FOrdem1110);
  r->SetReg("1110");
  if (!Trim(Campo(2)).empty()) {
    // The result comes back in members shared by the whole importer (FCodTerAtu, FAltCodTer,
    // FCGCTerAtu and others), so they must be read before another participant is resolved.
    SetParticipanteAtual(Campo(2), Campo(3));
    r->SetAltCodTer(FAltCodTer);
    // The code is set when one was found; the tax number, name and registration are passed on
    // either way.
    if (FCodTerAtu > 0) r->SetCodTer(FCodTerAtu);
    r->SetCNPJTer(FCGCTerAtu);
    r->SetNomeTer(FNomeTer);
    r->SetIETER(FIETerAtu);
  }
  const std::string wModelo = IntToStr(TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(Campo(3)));
  r->SetCodMod(wModelo);
  if (wModelo == "55") r->SetChvNfe(TiraTodosSinais(Trim(Campo(7))));
  r->SetSer(Campo(4));
  // An unreadable number becomes -1 here, whereas the 1105 line uses 0.
  r->SetNumDoc(StrToIntDef(Trim(Campo(5)), -1));
  r->SetDtDoc(Trim(Campo(6)));
  r->SetNrMemo(Campo(8));
  Currency wQtd;
  // -1 marks a quantity that could not be read and keeps it apart from a real 0.
  r->SetQtd(Currency::TryParse(Trim(Campo(9)), wQtd) ? wQtd : Currency(-1));
  // The search also places the unit manager on the row that is read next. An unknown abbreviation
  // leaves the unit unset, and the line is still written.
  if (FUnidadeMedidaDAO && !Trim(Campo(10)).empty() &&
      FUnidadeMedidaDAO->SearchKey("BDAPEUNIMED", {Variant(UpperCase(Trim(Campo(10))))}))
    r->SetUnid(FUnidadeMedidaDAO->FN("BDCODUNIMED").AsInteger());
  r->SetRegistro();
}

// ---- Fuel 1300 to 1370 ----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDados1300() {
  TCadTanquesFields* f = FCadTanquesFields;
  if (!f) return;
  // Fuel and day stay in these shared fields for the 1310 lines that follow, so what is left of
  // the previous 1300 line must go first.
  f->LimpaCadTanquesFields();
  const std::string wCodigo = UpperCase(GetCodigoItemArquivo(Trim(Campo(2))));
  f->FCodSaida = wCodigo;
  if (FCadPro_VincDAO && FCadPro_VincDAO->Active() &&
      FCadPro_VincDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodigo)})) {
    // A staged product that stands for a stored one gives the stored code with mark 0; a new one
    // gives its provisional code with mark 1. If the search finds no product, the code and
    // description stay as the clearing above left them.
    const TField* e = FCadPro_VincDAO->FindField("BDEDITCHAVE");
    if (e && !e->IsNull() && e->AsInteger() != 0) {
      f->FCODPRO = e->AsInteger();
      f->FAltCODPROD = 0;
    } else {
      f->FCODPRO = StrToIntDef(Trim(FCadPro_VincDAO->CampoTexto("BDCODPROD")), 0);
      f->FAltCODPROD = 1;
    }
    // The register's spelling replaces the file's, because the tank searches compare this text
    // exactly.
    f->FCodSaida = Trim(FCadPro_VincDAO->CampoTexto("BDCODSAIDA"));
    f->FDESCPROD = FCadPro_VincDAO->CampoTexto("BDDESCPROD");
  }
  f->FDATAMOV = GetDataFormatada(Campo(3));
}

// Writes the day's movement of a tank. SetDadosTanques has to run before the row is appended: it
// leaves the tank's code, its mark and the inconsistency flag in the shared fields, and the row
// copies them.
void TImportacaoSpedMGR::SetDados1310() {
  TCadTanquesFields* f = FCadTanquesFields;
  TOKA_EMP_TMOVCOMBMGR* m = FOKA_EMP_TMOVCOMBDAO;
  if (!f || !m || !FOKA_EMP_TCADTANQUEDAO) return;
  // The same field serves as number and nickname. "03" gives number 3 and nickname "03"; "T1"
  // gives number 0, and the tank is then looked up by its nickname "T1".
  f->FNUMERO = InteiroBloco1(Campo(2));
  f->FAPELIDO = Trim(Campo(2));
  f->FCAPTANQUE = InteiroBloco1(Campo(11));
  // SetDadosTanques raises this flag but does not lower it, so without the reset one bad tank
  // would mark those after it.
  f->FInconsistencia = false;
  SetDadosTanques();
  // Sales are numbered within their movement, so the count restarts with this tank.
  FChave1320 = 0;
  ++FChave1310;
  m->Append();
  m->SetCODEMP(FCodEmp);
  m->SetCHAVE(FChave1310);
  m->SetCODTANQUE(f->FCODTANQUEATU);
  if (DataDadaBloco1(f->FDATAMOV)) m->SetDATAMOV(f->FDATAMOV);
  m->SetESTOQUEINI(GetValorCurr(Campo(3)));
  m->SetVOLRECDIA(GetValorCurr(Campo(4)));
  m->SetVOLDISP(GetValorCurr(Campo(5)));
  m->SetVOLTOTSAI(GetValorCurr(Campo(6)));
  m->SetESTOQUEESCRITU(GetValorCurr(Campo(7)));
  m->SetVLRPERDA(GetValorCurr(Campo(8)));
  m->SetVLRGANHO(GetValorCurr(Campo(9)));
  m->SetESTOQUEFIM(GetValorCurr(Campo(10)));
  m->FN("BDALTCODTANQUE").SetAsInteger(f->FAltCODTANQUE);
  if (f->FInconsistencia && m->FindField("BDINCONSISTENTE")) m->FN("BDINCONSISTENTE").SetAsInteger(1);
  m->Post();
}

// Sales are kept in memory and not written here, because the nozzles they refer to come later, in
// the 1370 lines. SetDadosVolumeVendas writes them once the nozzles are staged.
void TImportacaoSpedMGR::SetDados1320() {
  if (FChave1310 <= 0 || !FCadTanquesFields) return;
  ++FChave1320;
  TVolumeVendas1320 v;
  v.FCodEmp = FCodEmp;
  v.FChave = FChave1310;
  v.FChaveVendas = FChave1320;
  v.FCodTanque = FCadTanquesFields->FCODTANQUEATU;
  v.FCodBico = InteiroBloco1(Campo(2));
  v.FNumInter = InteiroBloco1(Campo(3));
  v.FMotivoInter = Campo(4);
  // The line gives the closing reading first: the opening one is in field 9, the closing one in
  // field 8.
  v.FLeituraIni = DecimalBloco1(Campo(9));
  v.FLeituraFim = DecimalBloco1(Campo(8));
  v.FAfericoes = DecimalBloco1(Campo(10));
  v.FVolVendas = DecimalBloco1(Campo(11));
  v.FNomTecnico = Campo(5);
  v.FCPFTecnico = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(Trim(Campo(7)));
  v.FCNPJEmp = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(Trim(Campo(6)));
  FCdsVolumeVendas1320.push_back(v);
}

// Stages a pump and sets the context for its seals and nozzles: FCodBomba is its provisional code,
// FEditChaveBomba the stored code, or 0 when no stored pump of the company has this serial number.
void TImportacaoSpedMGR::SetDados1350() {
  TOKA_EMP_TCADBOMBAMGR* b = FOKA_EMP_TCADBOMBADAO;
  if (!b) return;
  FCodLacre = 0;
  FEditChaveBomba = 0;
  if (TDAOFactory* e = b->GetDAOExistentes(); e && e->SearchKey("BDCODEMP;BDSERIE", {Variant(FCodEmp), Variant(Campo(2))}))
    FEditChaveBomba = e->FN("BDCODBOMBA").AsInteger();
  // A stored pump takes a provisional code too; its stored code goes into BDEDITCHAVE. With stored
  // pump 7 read first, the row has code 1 and BDEDITCHAVE 7.
  ++FCodBomba;
  b->Append();
  b->SetCODEMP(FCodEmp);
  b->SetCODBOMBA(FCodBomba);
  b->SetSERIE(Campo(2));
  b->SetFABRICANTE(Campo(3));
  b->SetMODELO(Campo(4));
  b->SetMEDIDOR(InteiroBloco1(Campo(5)));
  if (FEditChaveBomba > 0) b->FN("BDEDITCHAVE").SetAsInteger(FEditChaveBomba);
  b->Post();
}

void TImportacaoSpedMGR::SetDados1360() {
  if (!FOKA_EMP_TCADBOMBADAO || FCodBomba <= 0) return;
  TOKA_EMP_TCADLACREMGR* l = FOKA_EMP_TCADBOMBADAO->GetOKA_EMP_TCADLACREDBMGR();
  if (!l) return;
  // A seal is looked up among the stored ones only under a stored pump, since a new pump can have
  // none. The mark goes to 0 along with it, because the row then carries the stored pump's code.
  int wEdit = 0;
  int wMarca = 1;
  if (FEditChaveBomba > 0) {
    wMarca = 0;
    if (TDAOFactory* e = l->GetDAOLacresExistentes();
        e && e->SearchKey("BDCODEMP;BDCODBOMBA;BDNUMERO", {Variant(FCodEmp), Variant(FEditChaveBomba), Variant(Campo(2))}))
      wEdit = e->FN("BDCODLACRE").AsInteger();
  }
  ++FCodLacre;
  l->Append();
  l->SetCODEMP(FCodEmp);
  // A seal of a stored pump names that pump (as its nozzles do): the review re-points only the
  // seals of new pumps.
  l->SetCODBOMBA(FEditChaveBomba > 0 ? FEditChaveBomba : FCodBomba);
  // The counter advances for stored seals as well. If the first seal is stored as 5 and the second
  // is new, they get the codes 5 and 2.
  l->SetCODLACRE(wEdit > 0 ? wEdit : FCodLacre);
  l->SetNUMERO(Campo(2));
  const TDateTime d = GetDataFormatada(Campo(3));
  if (DataDadaBloco1(d)) l->SetDTLACRACAO(d);
  if (wEdit > 0) l->FN("BDEDITCHAVE").SetAsInteger(wEdit);
  l->FN("BDALTCODBOMBA").SetAsInteger(wMarca);
  l->Post();
}

// Stages a nozzle between a tank and the current pump. Tanks must have been staged by the 1310
// lines before, because the tank is searched among those rows and not in the database.
void TImportacaoSpedMGR::SetDados1370() {
  TOKA_EMP_TCADTANQUEMGR* t = FOKA_EMP_TCADTANQUEDAO;
  TOKA_EMP_TCADBICOMGR* n = FOKA_EMP_TCADBICODAO;
  if (!t || !n || FCodBomba <= 0) return;
  // The tank of its number among those the run staged; none gives a finding instead of a nozzle
  // on some other tank.
  const int wNumTanque = InteiroBloco1(Campo(4));
  if (!t->SearchKey("BDCODEMP;BDNUMERO", {Variant(FCodEmp), Variant(wNumTanque)})) {
    if (FInconsistencias)
      FInconsistencias->Add_Atencao("Tanque '" + Trim(Campo(4)) + "' não encontrado para o bico '" + Trim(Campo(2)) +
                                    "' (registro 1370 na linha " + IntToStr(FLinhaAtual) +
                                    "), o bico não será importado.");
    return;
  }
  int wTanque, wMarcaTanque;
  // The search above left the manager on the tank's row. If that row stands for a stored tank, the
  // nozzle names the stored code with mark 0, otherwise the provisional code with mark 1.
  if (const TField& e = t->FN("BDEDITCHAVE"); !e.IsNull() && e.AsInteger() > 0) {
    wTanque = e.AsInteger();
    wMarcaTanque = 0;
  } else {
    wTanque = t->GetCODTANQUE();
    wMarcaTanque = 1;
  }
  const int wBomba = FEditChaveBomba > 0 ? FEditChaveBomba : FCodBomba;
  const int wMarcaBomba = FEditChaveBomba > 0 ? 0 : 1;
  const int wNumero = InteiroBloco1(Campo(2));
  int wEdit = 0;
  // A nozzle can be stored already only if both its tank and its pump are. With one of them
  // provisional, its code could coincide with a stored one and find an unrelated nozzle.
  if (wMarcaTanque == 0 && wMarcaBomba == 0)
    if (TDAOFactory* e = n->GetDAOExistentes();
        e && e->SearchKey("BDCODEMP;BDCODTANQUE;BDCODBOMBA;BDNUMERO",
                          {Variant(FCodEmp), Variant(wTanque), Variant(wBomba), Variant(wNumero)}))
      wEdit = e->FN("BDCODBICO").AsInteger();
  n->Append();
  n->SetCODEMP(FCodEmp);
  n->SetCODTANQUE(wTanque);
  n->SetCODBOMBA(wBomba);
  n->SetCODBICO(GetCodigoBico(wTanque, wBomba));
  n->SetNUMERO(wNumero);
  n->SetAPELIDO(Trim(Campo(2)));
  if (wEdit > 0) n->FN("BDEDITCHAVE").SetAsInteger(wEdit);
  n->FN("BDALTCODTANQUE").SetAsInteger(wMarcaTanque);
  n->FN("BDALTCODBOMBA").SetAsInteger(wMarcaBomba);
  n->Post();
}

// ---- The tank of a 1310 line ---------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosTanques() {
  TCadTanquesFields* f = FCadTanquesFields;
  TOKA_EMP_TCADTANQUEMGR* T = FOKA_EMP_TCADTANQUEDAO;
  if (!f || !T) return;
  // 1.
  int wEditChave = 0;
  // -1 means no date has been decided; both are tested with DataDadaBloco1 before they are
  // written.
  TDateTime wInicio(-1.0), wFim(-1.0);
  f->FAltCODTANQUE = 1;
  const TTanqueExistente* wExistente = nullptr;
  // Rows with this mark repeat the stored tank's data, so later lines must not edit them.
  auto wIgnora = [](TDAOFactory& d) {
    const TField* c = d.FindField("BDIGNORARATUALIZACAO");
    return c && !c->IsNull() && c->AsBoolean();
  };
  // 2. and 3. A tank the run staged for this number (or nickname) and fuel adds no row.
  const bool wPorNumero = f->FNUMERO >= 1;
  const bool wEncenado =
      wPorNumero ? T->SearchKey("BDCODEMP;BDNUMERO;BDCODSAIDA", {Variant(FCodEmp), Variant(f->FNUMERO), Variant(f->FCodSaida)})
                 : T->SearchKey("BDCODEMP;BDAPELIDO;BDCODSAIDA", {Variant(FCodEmp), Variant(f->FAPELIDO), Variant(f->FCodSaida)});
  if (wEncenado) {
    // The movement must name the tank that will exist in the end: the stored code with mark 0 if
    // the row stands for one, else the provisional code with the mark 1 set above.
    if (const TField& e = T->FN("BDEDITCHAVE"); !e.IsNull()) {
      f->FCODTANQUEATU = e.AsInteger();
      f->FAltCODTANQUE = 0;
    } else {
      f->FCODTANQUEATU = T->GetCODTANQUE();
    }
    if (wPorNumero && !wIgnora(*T)) {
      T->Edit();
      T->SetAPELIDO(f->FAPELIDO);
      T->Post();
    }
    for (const TTanqueExistente& e : FTanquesExistentes)
      if (e.FNumero == f->FNUMERO && e.FCodSaida == f->FCodSaida) {
        // This branch returns early, so the stored end of use is checked here. With an end on the
        // 10th, a movement on the 10th passes and one on the 11th is flagged. Missing dates raise
        // nothing.
        if (DataDadaBloco1(e.FDtFimUso) && DataDadaBloco1(f->FDATAMOV) && e.FDtFimUso.Value < f->FDATAMOV.Value)
          f->FInconsistencia = true;
        break;
      }
    return;
  }
  // 4. A stored tank, by the first rule that finds one.
  auto wProcura = [this](auto prTeste) -> const TTanqueExistente* {
    for (const TTanqueExistente& e : FTanquesExistentes)
      if (prTeste(e)) return &e;
    return nullptr;
  };
  if (f->FNUMERO > 0)
    wExistente = wProcura([f](const TTanqueExistente& e) { return e.FNumero == f->FNUMERO && e.FCodSaida == f->FCodSaida; });
  // Matching by number or nickname without the fuel is allowed only when stored tanks are not
  // updated. Suppose tank 3 is stored with fuel A and the line brings fuel B: with updates off it
  // is taken as tank 3, with updates on this rule is skipped and it can become a new tank.
  if (!wExistente && f->FNUMERO > 0 && !FAtualizaTanques)
    wExistente = wProcura([f](const TTanqueExistente& e) { return e.FNumero == f->FNUMERO; });
  if (!wExistente)
    wExistente = wProcura([f](const TTanqueExistente& e) { return e.FApelido == f->FAPELIDO && e.FCodSaida == f->FCodSaida; });
  if (!wExistente && !FAtualizaTanques)
    wExistente = wProcura([f](const TTanqueExistente& e) { return e.FApelido == f->FAPELIDO; });
  if (wExistente) {
    f->FAltCODTANQUE = 0;
    wEditChave = wExistente->FCodTanque;
    f->FCODTANQUEATU = wExistente->FCodTanque;
  }
  // 5. The period of use: a number the run staged for another fuel whose use ended by this day
  // counts one more use, and the new row starts on this day; a number new to the run ends its use
  // on this day (the completion of every run frees the tanks used once).
  bool wMesmoNumero = false;
  for (T->First(); !T->Eof(); T->Next()) {
    if (T->GetCODEMP() != FCodEmp || T->GetNUMERO() != f->FNUMERO) continue;
    wMesmoNumero = true;
    const TField& wFimUso = T->FN("BDDTFIMUSO");
    // Example: number 3 was staged on the 5th and its use ended that day. Another fuel arrives on
    // the 9th: the earlier row's count goes from 1 to 2 and the new row starts on the 9th. The
    // loop stops at the first row of that number.
    if (!wFimUso.IsNull() && DataDadaBloco1(f->FDATAMOV) && wFimUso.AsDateTime().Value <= f->FDATAMOV.Value) {
      T->Edit();
      T->FN("BDQTDUSADO").SetAsInteger(T->FN("BDQTDUSADO").IsNull() ? 2 : T->FN("BDQTDUSADO").AsInteger() + 1);
      T->Post();
      wInicio = f->FDATAMOV;
    }
    break;
  }
  if (!wMesmoNumero) wFim = f->FDATAMOV;
  // 6.
  ++FCodTanque;
  if (wEditChave == 0) f->FCODTANQUEATU = FCodTanque;
  // 7.
  const bool wIgnoraAtualizacao = wExistente && !FAtualizaTanques;
  T->Append();
  T->FN("BDIGNORARATUALIZACAO").SetAsBoolean(wIgnoraAtualizacao);
  T->SetCODEMP(FCodEmp);
  // Stored tank 12 with the counter at 4: with updates on, the row has code 4 and BDEDITCHAVE 12;
  // with updates off, it has 12 in both and repeats the stored product, number and nickname.
  T->SetCODTANQUE(wIgnoraAtualizacao ? wExistente->FCodTanque : FCodTanque);
  T->SetCODPROD(wIgnoraAtualizacao ? wExistente->FCodProd : f->FCODPRO);
  T->SetNUMERO(wIgnoraAtualizacao ? wExistente->FNumero : f->FNUMERO);
  T->SetAPELIDO(wIgnoraAtualizacao ? wExistente->FApelido : f->FAPELIDO);
  // The stored capacity wins even when updates are on, and the file's value fills in when the
  // stored one is 0 or null. Stored 30000 against 15000 in the file gives 30000; stored 0 gives
  // 15000.
  const int wCapacidade = !wExistente || wExistente->FCapTanque == 0 ? f->FCAPTANQUE : wExistente->FCapTanque;
  T->SetCAPTANQUE(wCapacidade);
  // From the reference 202601 on, a capacity below 1 is reported as information; the tank is
  // staged all the same.
  if (wRefArquivo >= 202601 && wCapacidade < 1 && FInconsistencias)
    FInconsistencias->Add_Informativo("Não foi informada a capacidade do tanque '" + IntToStr(f->FCODTANQUEATU) +
                                      "', este registro zerado poderá apresentar erros na validação do Sped Fiscal.");
  if (wEditChave > 0) T->FN("BDEDITCHAVE").SetAsInteger(wEditChave);
  // A row that repeats the stored tank carries a stored product code, so its mark is 0 whatever
  // the 1300 line found.
  T->FN("BDALTCODPROD").SetAsInteger(wIgnoraAtualizacao ? 0 : f->FAltCODPROD);
  T->FN("BDDESCPROD").SetAsString(f->FDESCPROD);
  T->FN("BDORDVINCPRO").SetAsInteger(++FOrdVincProTanque);
  T->FN("BDORIGEMPROD").SetAsInteger(2);
  T->FN("BDCODSAIDA").SetAsString(f->FCodSaida);
  T->FN("BDQTDUSADO").SetAsInteger(1);
  // A start decided by the change of fuel goes before the stored one; with neither, the field is
  // left unset.
  if (DataDadaBloco1(wInicio))
    T->SetDTINICIOUSO(wInicio);
  else if (wExistente && DataDadaBloco1(wExistente->FDtInicioUso))
    T->SetDTINICIOUSO(wExistente->FDtInicioUso);
  // An end decided above replaces the stored one, and the movement is flagged if the stored end
  // lies before this day. If none was decided, the stored end is carried over.
  if (DataDadaBloco1(wFim)) {
    T->SetDTFIMUSO(wFim);
    if (wExistente && DataDadaBloco1(wExistente->FDtFimUso) && wExistente->FDtFimUso.Value < wFim.Value)
      f->FInconsistencia = true;
  } else if (wExistente && DataDadaBloco1(wExistente->FDtFimUso)) {
    T->SetDTFIMUSO(wExistente->FDtFimUso);
  }
  T->Post();
}

// ---- Sales by nozzle at the end of the file ------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosVolumeVendas() {
  // Needs the 1310 and 1370 lines to be done, since it takes tank, pump and nozzle codes from the
  // staged nozzles.
  if (FCdsVolumeVendas1320.empty() || !FOKA_EMP_TMOVCOMBDAO) return;
  TOKA_EMP_TMOVCOMBVENDASMGR* V = FOKA_EMP_TMOVCOMBDAO->GetOKA_EMP_TMOVCOMBVENDASDBMGR();
  TOKA_EMP_TCADBICOMGR* N = FOKA_EMP_TCADBICODAO;
  if (!V) return;
  std::stable_sort(FCdsVolumeVendas1320.begin(), FCdsVolumeVendas1320.end(),
                   [](const TVolumeVendas1320& a, const TVolumeVendas1320& b) {
                     return std::tie(a.FCodEmp, a.FChave, a.FChaveVendas) < std::tie(b.FCodEmp, b.FChave, b.FChaveVendas);
                   });
  for (const TVolumeVendas1320& r : FCdsVolumeVendas1320) {
    V->Append();
    V->SetCODEMP(r.FCodEmp);
    V->SetCHAVE(r.FChave);
    V->SetCHAVEVENDAS(r.FChaveVendas);
    // The nozzle is found by its number within the company, and its row supplies tank and pump
    // together with their marks. Without a match the sale is still written, with those codes and
    // marks left unset.
    if (N && N->SearchKey("BDCODEMP;BDNUMERO", {Variant(r.FCodEmp), Variant(r.FCodBico)})) {
      V->SetCODTANQUE(N->GetCODTANQUE());
      V->SetCODBOMBA(N->GetCODBOMBA());
      V->FN("BDALTCODTANQUE").SetAsInteger(N->FN("BDALTCODTANQUE").AsInteger());
      V->FN("BDALTCODBOMBA").SetAsInteger(N->FN("BDALTCODBOMBA").AsInteger());
      // As with tanks, a nozzle that stands for a stored one is named by the stored code with mark
      // 0, a new one by its provisional code with mark 1.
      if (const TField& e = N->FN("BDEDITCHAVE"); !e.IsNull()) {
        V->SetCODBICO(e.AsInteger());
        V->FN("BDALTCODBICO").SetAsInteger(0);
      } else {
        V->SetCODBICO(N->GetCODBICO());
        V->FN("BDALTCODBICO").SetAsInteger(1);
      }
    }
    V->SetNUMINTER(r.FNumInter);
    V->SetMOTIVOINTER(r.FMotivoInter);
    V->SetVLRLEITURAINI(r.FLeituraIni);
    V->SetVLRLEITURAFIM(r.FLeituraFim);
    V->SetAFERICOES(r.FAfericoes);
    V->SetVOLVENDAS(r.FVolVendas);
    V->SetNOMTECNICO(r.FNomTecnico);
    V->SetCPFTECNICO(r.FCPFTecnico);
    V->SetCNPJEMP(r.FCNPJEmp);
    V->Post();
  }
  // Emptied so that a second call does not write the same sales again.
  FCdsVolumeVendas1320.clear();
}

}  // namespace escrita
