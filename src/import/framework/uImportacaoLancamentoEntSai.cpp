/*
 * Turns the fields an importer fills into headers of incoming and outgoing documents, with their
 * withholdings, import declaration numbers and status rows. InicializaVariaveis resets the fields
 * to marks such as -1 or "#", and SetRegistro later skips the columns whose field still holds its
 * mark. SetRegistro runs the base class first, stops unless FGravou is set, adds its own columns
 * and the withholdings, posts the header and then records the document's keys for the run.
 * ExisteRegistro consults those keys before searching the dataset, so both sides must build them
 * alike.
 */
#include "import/framework/uImportacaoLancamentoEntSai.h"

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/PaisMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImpLancEntSai_ {
std::string Digitos(const std::string& prTexto) { return TString_KVT::GetRetornaSoNumeros(prTexto); }
}  // namespace uImpLancEntSai_

// ---- shared goods writer -------------------------------------------------------------------------

TImportacaoLancamentoEntSai::TImportacaoLancamentoEntSai(TComponent* prOwner) : TImportacaoLancamentoPadrao(prOwner) {
  // Looked up once here; ExisteRegistro compares each participant's country with it to choose
  // between CNPJ and name.
  FCodBrasil = FPaisSQL->GetCodigoPais("BRASIL");
}

void TImportacaoLancamentoEntSai::SetModeloLay(const std::string& v) {
  FModeloLay = UpperCase(Trim(v));
  // "#" means no model was given, so the model code is left as it stands.
  if (FModeloLay != "#") FModeloLancamento = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(FModeloLay);
}

void TImportacaoLancamentoEntSai::InicializaVariaveis() {
  TImportacaoLancamentoPadrao::InicializaVariaveis();
  // Not given must be negative here, because SetRegistro writes these codes from zero upwards.
  FEmitenteLay = -1;
  FCodSitNFLay = -1;
  FCIFFOBLay = -1;
  // Zero is the mark for no model: SetRegistro writes the model only when the code is positive.
  FModeloLancamento = 0;
  FCONSUFINALLay = -1;
  FOPINTERNALay = false;
}

void TImportacaoLancamentoEntSai::ControlaSituacaoNF() {
  TImportacaoLancamentoPadrao::ControlaSituacaoNF();
  // A situation still blank after the base class has run becomes 0; one already filled is kept.
  if (TField* f = Campo("BDCODSITNF"_dao); f && Trim(f->AsString()).empty()) f->SetAsInteger(0);
}

void TImportacaoLancamentoEntSai::SetRegistro(bool prSegundaPassada, bool prEditar) {
  TImportacaoLancamentoPadrao::SetRegistro(prSegundaPassada, prEditar);
  // When the base class wrote no header there is no row to complete, so nothing below may touch
  // the dataset.
  if (!FGravou) return;
  if (FEmitenteLay >= 0) Escreve("BDEMITENTE"_dao, Variant(FEmitenteLay));
  // The model is written only if the model table has it, so an unknown code does not reach the
  // header.
  if (FModeloLancamento > 0 && FTABMODELOLANSql->SearchKey("BDMODELO", {Variant(FModeloLancamento)})) {
    Escreve("BDMODELO"_dao, Variant(FModeloLancamento));
    // The importers hand the key masked (59 characters); a shorter one was not a valid key.
    const std::string wChave = Dado(FChaveNFeLay) ? Trim(FChaveNFeLay) : std::string();
    // A key not given becomes empty text and so falls under the length test too. The result is a
    // warning; the document is still written.
    if (FInconsistencias && FConfereChaveNFe && FModeloLancamento == 55 && wChave.size() < 59) {
      const std::string wTipo = UpperCase(ClassName()) == "TIMPORTACAOLANCAMENTOENTRADA" ? "entrada" : "saída";
      FInconsistencias->Add_Atencao("Lançamento de " + wTipo + " chave " + std::to_string(FChaveLancamento) +
                                        ", modelo 55: Chave NFE inválida!",
                                    false, std::string(), ciNenhum, nullptr, ChaveSpedLancamento());
    }
  }
  if (FCodSitNFLay >= 0) Escreve("BDCODSITNF"_dao, Variant(FCodSitNFLay));
  // Must come after the line above to prevail: series 890 of model 55 gets situation 8 whatever
  // was given, except when the given one is 2.
  if (Trim(FSerieLay) == "890" && FCodSitNFLay != 2 && FModeloLay == "55") Escreve("BDCODSITNF"_dao, Variant(8));
  if (FCIFFOBLay >= 0) Escreve("BDCIFFOB"_dao, Variant(FCIFFOBLay));
  if (FCONSUFINALLay >= 0) Escreve("BDCONSUFINAL"_dao, Variant(FCONSUFINALLay));
  // Written on the first pass even when false; a second pass leaves the column alone.
  if (!prSegundaPassada)
    if (TField* f = Campo("BDOPINTERNA"_dao)) f->SetAsBoolean(FOPINTERNALay);
}

std::string TImportacaoLancamentoEntSai::InicioChaveRun(bool prComNumeroFim) const {
  // Joins the parts with semicolons so that neighbouring numbers cannot run together. Company 7,
  // number 120, series 1, species NFE and model 55 give "7;05/03/2024;120;1;NFE;55;", with the
  // final number after 120 when it is asked for.
  std::string w = std::to_string(FCodEmpLay) + ";" + FormatDateTime("dd/mm/yyyy", FDataEmissaoLay) + ";";
  if (prComNumeroFim)
    w += Trim(FNumDocIniLay.AsString()) + ";" + Trim(FNumDocFimLay.AsString()) + ";";
  else
    w += std::to_string(InteiroVariant(FNumDocIniLay)) + ";";
  w += UpperCase(Trim(FSerieLay)) + ";" + UpperCase(Trim(FEspecieLay)) + ";" + std::to_string(FModeloLancamento) + ";";
  return w;
}

std::string TImportacaoLancamentoEntSai::ChaveRun(bool prNome, bool prComNumeroFim) const {
  std::string w = InicioChaveRun(prComNumeroFim);
  // The name is compared without regard to case and the CNPJ by its digits, so a masked and a
  // plain CNPJ give the same key.
  w += prNome ? AnsiUpperCase(FNomeTer) : uImpLancEntSai_::Digitos(FCNPJTer);
  return w;
}

void TImportacaoLancamentoEntSai::GuardaChavesRun(TConjuntoChaves& prNome, TConjuntoChaves& prCNPJ,
                                                  bool prComNumeroFim) const {
  // Both keys are stored for each document, whatever the participant's country. prComNumeroFim
  // must be the value the class passes in ExisteRegistro, or no key would ever match.
  const std::string wInicio = InicioChaveRun(prComNumeroFim);
  prNome.Insere(TConjuntoChaves::Texto(wInicio + AnsiUpperCase(FNomeTer)));
  prCNPJ.Insere(TConjuntoChaves::Texto(wInicio + uImpLancEntSai_::Digitos(FCNPJTer)));
}

void TImportacaoLancamentoEntSai::ColunaParticipante(bool prBrasil, const std::string& prNomeLay, std::string& prCampos,
                                                     std::vector<Variant>& prValores) const {
  // A foreign participant by the name found; else by the CNPJ found, or by the imported name.
  if (!prBrasil) {
    // The caller's column list already ends in a semicolon, so the name is added without one. Each
    // column added needs its value pushed in the same branch, as the search pairs them by
    // position.
    prCampos += "BDNOMETER";
    prValores.push_back(Variant(FNomeTer));
  } else if (!FCNPJTer.empty()) {
    prCampos += "BDCNPJ";
    prValores.push_back(Variant(FCNPJTer));
  } else {
    prCampos += "BDNOMETER";
    // Without a name the search value is null rather than the "#" mark.
    prValores.push_back(Dado(prNomeLay) ? Variant(prNomeLay) : Variant());
  }
}

void TImportacaoLancamentoEntSai::LancaRetencao(bool prSaida) {
  TDAOFactory* h = FDAOLancPadrao;
  // An importer without an owner becomes the owner of the managers created here.
  TComponent* wDono = Owner() ? Owner() : this;
  // The managers are attached to the header on first use and found again for later documents, so
  // they are created once per header manager.
  if (!h->GetDaoAgregado(prSaida ? "TOKA_EMP_TMOVSAIDEDMGR" : "TOKA_EMP_TMOVENTDEDMGR")) {
    if (prSaida)
      h->AddAggregateDAO(TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(wDono, false, true, h->GetHugeFileForTpIntegracao()));
    else
      h->AddAggregateDAO(TOKA_EMP_TMOVENTDEDMGR::CreateMgr(wDono, false, true));
  }
  TDAOFactory* r = h->GetDaoAgregado(prSaida ? "TRetencaoSaidaMGR" : "TRetencaoEntradaMGR");
  if (!r) {
    if (prSaida)
      r = TRetencaoSaidaMGR::CreateMgr(wDono, false, true, h->GetHugeFileForTpIntegracao());
    else
      r = TRetencaoEntradaMGR::CreateMgr(wDono, false, true);
    r->SetName("spRetencao");
    h->AddAggregateDAO(r);
    // Entries staged in the run's session keep their withholdings there too (held in memory, the
    // confirmation would refuse them).
    if (auto* e = dynamic_cast<TLancamentoEntradaMGR*>(h)) e->PoeNaSessao(r);
  }
  // Only amounts above zero count, which excludes both zero and a negative mark for not given.
  auto p = [](Currency v) { return v.Raw() > 0; };
  const bool wAlguma = p(FVLRRETPISLay) || p(FVLRRETCOFINSLay) || p(FVLRRETCSOCIALLay) || p(FVLRRETIRLay) || p(FVLRISSRETLay);
  // A document that withholds nothing writes nothing: its row, stored or not, is not looked for.
  if (!wAlguma) return;
  const bool wExiste = r->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLancamento)});
  // With no stored row every column counts as zero, and the dataset is not read.
  auto zero = [&](const char* c) { return !wExiste || r->FieldByName(c).AsCurrency() == Currency(); };
  // An existing row is reopened only if PIS, COFINS, CSOCIAL or IR came with an amount while its
  // column is still zero. With PIS given and BDVLRPIS already filled, and nothing else given, the
  // method returns here.
  if (!(wAlguma && !wExiste)) {
    const bool wFalta = (p(FVLRRETPISLay) && zero("BDVLRPIS")) || (p(FVLRRETCOFINSLay) && zero("BDVLRCOFINS")) ||
                        (p(FVLRRETCSOCIALLay) && zero("BDVLRCSOCIAL")) || (p(FVLRRETIRLay) && zero("BDVLRIR"));
    if (!wFalta) return;
  }
  // There may be no configuration for the company and period; the collection codes are then 0 and
  // are not written.
  const std::unique_ptr<TObjConfIntRetencao> c = wDAOConfRetencao->getConfiguracao(FCodEmpLay, ReferenciaData(FDataEmissaoLay));
  if (wExiste) {
    r->Edit();
  } else {
    r->Append();
  }
  r->FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);
  r->FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLancamento);
  // In this mode the withholding row has to carry the same session as its header.
  if (prSaida && r->GetHugeFileForTpIntegracao()) r->SetSESSAO(h->GetSessaoImp());
  struct TImposto {
    Currency Valor;
    const char* Campo;
    const char* CampoCodigo;
    int Codigo;
  };
  const TImposto wImpostos[] = {{FVLRRETPISLay, "BDVLRPIS", "BDCODRECPIS", c ? c->CodRecPIS : 0},
                                {FVLRRETCOFINSLay, "BDVLRCOFINS", "BDCODRECCOFINS", c ? c->CodRecCofins : 0},
                                {FVLRRETCSOCIALLay, "BDVLRCSOCIAL", "BDCODRECCSOCIAL", c ? c->CodRecCSLL : 0},
                                {FVLRRETIRLay, "BDVLRIR", "BDCODRECIR", c ? c->CodRecIR : 0},
                                {FVLRISSRETLay, "BDISSRET", "BDCODRECISS", c ? c->CodRecISS : 0}};
  for (const TImposto& i : wImpostos) {
    if (!p(i.Valor)) continue;
    // A value already on the row is never replaced.
    if (r->FieldByName(i.Campo).AsCurrency() == Currency()) r->FieldByName(i.Campo).SetAsCurrency(i.Valor);
    // The code is set even where the amount was kept. If the row has PIS 6.50 and COFINS 0, and
    // 6.50 and 30.00 arrive, only the COFINS amount is written, but both codes are.
    if (i.Codigo > 0) r->FieldByName(i.CampoCodigo).SetAsInteger(i.Codigo);
  }
  if (prSaida) {
    // FindField is used because the column may be absent from the dataset; FieldByName is kept for
    // those that must exist.
    if (c && c->CodIND_Nat_Ret > 0)
      if (TField* f = r->FindField("BDCODIND_NAT_RET"_dao)) f->SetAsInteger(c->CodIND_Nat_Ret);
    TOKA_INT_TSPED_PIS_COFINSMGR* wConf = GetDAOIntEmp();
    // Without a PIS/COFINS configuration row this is 0, so BDTIPONATREC becomes 0; only the value
    // 1 gives 1.
    const int wIncTrib = wConf && wConf->RecordCount() > 0 ? TDAOFactory::CampoInteiro(wConf, "BDINCTRIB"_dao) : 0;
    if (TField* f = r->FindField("BDTIPONATREC"_dao)) f->SetAsInteger(wIncTrib == 1 ? 1 : 0);
  }
  r->Post();
}

// ---- incoming entries --------------------------------------------------------------------------------

TImportacaoLancamentoEntrada::TImportacaoLancamentoEntrada(TComponent* prOwner) : TImportacaoLancamentoEntSai(prOwner) {
  // Called again here because a base constructor cannot reach this class's version; without it the
  // entry's own fields would start without their marks.
  InicializaVariaveis();
}

TImportacaoLancamentoEntrada::~TImportacaoLancamentoEntrada() = default;

void TImportacaoLancamentoEntrada::InicializaVariaveis() {
  TImportacaoLancamentoEntSai::InicializaVariaveis();
  FDataEntradaEntLay = TDateTime(-1.0);
  FNumDILay = "#";
}

bool TImportacaoLancamentoEntrada::ExisteRegistro() {
  // Only a header written earlier in this run can exist.
  const bool wBrasil = FCodPaisTer == 0 || FCodPaisTer == FCodBrasil;
  // A country of 0 counts as Brazil. The key set is a cheap filter: a document not yet written in
  // this run returns here without a dataset search.
  if (wBrasil ? !FListCNPJ.Contem(TConjuntoChaves::Texto(ChaveRun(false, false)))
              : !FListNome.Contem(TConjuntoChaves::Texto(ChaveRun(true, false))))
    return false;
  TDAOFactory* d = FDAOLancPadrao;
  std::string wCampos = "BDCODEMP;BDDATAEMISSAO;BDNUMDOCINI;BDSERIEORIGINAL;BDESPECIE;BDMODELO;";
  // The values follow the column list above one by one; a series or species not given is searched
  // as null.
  std::vector<Variant> wValores{Variant(FCodEmpLay), Variant(FDataEmissaoLay), FNumDocIniLay,
                                Dado(FSerieLay) ? Variant(FSerieLay) : Variant(),
                                Dado(FEspecieLay) ? Variant(FEspecieLay) : Variant(), Variant(FModeloLancamento)};
  ColunaParticipante(wBrasil, FNomeTerLay, wCampos, wValores);
  // The search is still needed after the filter, because it also puts the dataset on the row that
  // is to be edited.
  return d->SearchKey(wCampos, wValores);
}

void TImportacaoLancamentoEntrada::SetRegistro(bool prSegundaPassada, bool prEditar) {
  TImportacaoLancamentoEntSai::SetRegistro(prSegundaPassada, prEditar);
  if (!FGravou) return;
  TDAOFactory* d = FDAOLancPadrao;
  if (FDataEntradaEntLay.Value > -1) Escreve("BDDATAENTRADAENT"_dao, Variant(FDataEntradaEntLay));
  // Runs after the base class has written any given situation, so that only a blank one gets the
  // default.
  ControlaSituacaoNF();
  LancaRetencao(false);
  d->Post();
  // Recorded after Post, so that a header whose Post throws is not taken for written by a later
  // ExisteRegistro.
  GuardaChavesRun(FListNome, FListCNPJ, false);
  const std::string wDI = Trim(FNumDILay);
  auto* e = dynamic_cast<TLancamentoEntradaMGR*>(d);
  // With another kind of header manager there is no declaration dataset, and the number is
  // skipped.
  TDAOFactory* s = e ? e->GetOKA_EMP_TMOVENTSVA() : nullptr;
  if (wDI != "#" && !wDI.empty() && s) {
    // The manager of an import starts without rows: its empty structure, so that a search does not
    // load the stored rows over the staged ones.
    if (!s->Active()) {
      // In Firebird "first 0" returns the columns and no rows, which is enough to open the dataset
      // for searching and appending.
      TTextoSQL w("select first 0 * from ");
      w.Identificador(s->GetTableName());
      s->CommandText(w.Texto());
    }
    // Searching first means that writing the same document twice edits its declaration row instead
    // of adding a second.
    if (s->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLancamento)}))
      s->Edit();
    else
      s->Append();
    s->FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);
    s->FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLancamento);
    s->FieldByName("BDNUMDI"_dao).SetAsString(wDI);
    s->Post();
  }
}

// ---- exits -------------------------------------------------------------------------------------------

TImportacaoLancamentoSaida::TImportacaoLancamentoSaida(TComponent* prOwner) : TImportacaoLancamentoEntSai(prOwner) {
  InicializaVariaveis();
}

TImportacaoLancamentoSaida::~TImportacaoLancamentoSaida() = default;

void TImportacaoLancamentoSaida::InicializaVariaveis() {
  TImportacaoLancamentoEntSai::InicializaVariaveis();
  FDataSaidaLay = TDateTime(-1.0);
  // Talon and SAT equipment codes are written from zero upwards, so their mark has to be below
  // zero.
  FChaveTALONLay = -1;
  FCodCidadeLay = -1;
  FCodEquipSATLay = -1;
  FCNPJDestCFeLay = "#";
  FCidadeLay = "#";
  FUFLay = "#";
  FNomeTerSaiLay = "#";
  FChaveNFeCancLay = "#";
  FVLRTOTPISLay = FVLRTOTCOFINSLay = FVLRTOTPISSTLay = FVLRTOTCOFINSSTLay = FVLRTOTOUTLay = Currency(-1);
  FRetINSS = Currency(-1);
  FVALORNOTALay = Currency(-1);
}

bool TImportacaoLancamentoSaida::ExisteRegistro() {
  const bool wBrasil = FCodPaisTer == 0 || FCodPaisTer == FCodBrasil;
  // Unlike the entries, the key includes the final number, so ranges 1 to 10 and 1 to 20 are
  // different documents.
  if (wBrasil ? !FCacheCNPJ.Contem(TConjuntoChaves::Texto(ChaveRun(false, true)))
              : !FCacheNome.Contem(TConjuntoChaves::Texto(ChaveRun(true, true))))
    return false;
  // Staged in their session table, the exits have no column of the series as given (it is their series).
  std::string wCampos = std::string("BDCODEMP;BDDATAEMISSAO;BDNUMDOCINI;BDNUMDOCFIM;") +
                        (FDAOLancPadrao->FindField("BDSERIEORIGINAL"_dao) ? "BDSERIEORIGINAL" : "BDSERIE") +
                        ";BDESPECIE;BDMODELO;";
  // A final number that is missing or zero falls back to the initial one: note 120 alone is
  // searched as 120 to 120.
  std::vector<Variant> wValores{Variant(FCodEmpLay), Variant(FDataEmissaoLay), FNumDocIniLay,
                                InteiroVariant(FNumDocFimLay) > 0 ? FNumDocFimLay : FNumDocIniLay,
                                Dado(FSerieLay) ? Variant(FSerieLay) : Variant(),
                                Dado(FEspecieLay) ? Variant(FEspecieLay) : Variant(), Variant(FModeloLancamento)};
  ColunaParticipante(wBrasil, FNomeTerSaiLay, wCampos, wValores);
  // With a SAT device given the search also requires it, so equal numbers from two devices are not
  // taken for one document.
  if (FCodEquipSATLay > 0) {
    wCampos += ";BDCODEQUIPSAT";
    wValores.push_back(Variant(FCodEquipSATLay));
  }
  return FDAOLancPadrao->SearchKey(wCampos, wValores);
}

int TImportacaoLancamentoSaida::CidadeParticipante(int prCodTer) {
  if (prCodTer <= 0) return 0;
  // The participant dataset goes first, as it may hold a city that the database query below would
  // not show yet.
  if (FDAOTerceiro && FDAOTerceiro->SearchKey("BDCODTER", {Variant(prCodTer)}))
    return TDAOFactory::CampoInteiro(FDAOTerceiro, "BDCODCID"_dao);
  if (FAltCodTerLay != 0) return 0;
  auto it = FListaCidadesParticipantes.find(prCodTer);
  if (it != FListaCidadesParticipantes.end()) return it->second;
  TTextoSQL w("SELECT BDCODCID FROM TTERCEIRO WHERE BDCODTER = ");
  w << prCodTer;
  const Variant v = FDAOLancPadrao->Conexao().ValorSQL(w.Texto());
  const int wCid = v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
  // A city of 0 is stored too, so a participant without one is queried only once in the run.
  FListaCidadesParticipantes[prCodTer] = wCid;
  return wCid;
}

void TImportacaoLancamentoSaida::SetCidade() {
  TConexaoBanco& c = FDAOLancPadrao->Conexao();
  int wCid = 0;
  if (FCodCidadeLay >= 1) {
    // The city whose code, federal code or IBGE code (in that order) is the number; a number found
    // once is not looked up again in the run (one not found is, as the run may register it).
    const auto wAchada = FCidadesPorNumero.find(FCodCidadeLay);
    if (wAchada != FCidadesPorNumero.end()) wCid = wAchada->second;
    // The column order settles ambiguity: if the number is one city's own code and another's IBGE
    // code, the first column that matches wins.
    for (const char* wCampo : {"BDCODCID", "BDCODFED", "BDCODIBGE"}) {
      if (wAchada != FCidadesPorNumero.end()) break;
      TTextoSQL w("SELECT FIRST 1 BDCODCID FROM TCIDADE WHERE ");
      w.Identificador(wCampo);
      w << " = " << FCodCidadeLay << " ORDER BY BDCODCID";
      const Variant v = c.ValorSQL(w.Texto());
      if (!v.IsNull()) {
        wCid = static_cast<int>(v.AsInt64Def());
        if (wCid > 0) FCidadesPorNumero[FCodCidadeLay] = wCid;
        break;
      }
    }
    // A city this run registers with its participant is stored with the run's commit: the note
    // already names it.
    if (TCidadeRegistro r; wCid <= 0 && CidadeDoRegistro(c, FCodCidadeLay, r)) wCid = r.Codigo;
  } else if (Dado(FCidadeLay) && Dado(FUFLay)) {
    // The state is part of the match because different states have cities of the same name. Both
    // sides are trimmed and upper-cased.
    TTextoSQL w(
        "SELECT FIRST 1 C.BDCODCID FROM TCIDADE C JOIN TUF U ON (U.BDCODUF = C.BDCODUF) WHERE UPPER(TRIM(C.BDNOMCID)) = ");
    w.Literal(AnsiUpperCase(Trim(FCidadeLay)));
    w << " AND UPPER(TRIM(U.BDSIGLAUF)) = ";
    w.Literal(UpperCase(Trim(FUFLay)));
    w << " ORDER BY C.BDCODCID";
    const Variant v = c.ValorSQL(w.Texto());
    if (!v.IsNull()) wCid = static_cast<int>(v.AsInt64Def());
    // Cleared once used, so that the next document does not take this one's city by name.
    FCidadeLay = "#";
    FUFLay = "#";
  } else if (FDAOTerceiro && !ModoLote()) {
    // Outside batch mode the participant's city is preferred, with FCodCid as the fallback; batch
    // mode goes straight to FCodCid and is spared the lookups.
    wCid = CidadeParticipante(FCodTer > 0 ? FCodTer : TDAOFactory::CampoInteiro(FDAOLancPadrao, "BDCODTER"_dao));
    if (wCid <= 0) wCid = FCodCid;
  } else {
    wCid = FCodCid;
  }
  // When no source gives a city, the column keeps what it had.
  if (wCid > 0) Escreve("BDCODCID"_dao, Variant(wCid));
}

void TImportacaoLancamentoSaida::SetRegistro(bool prSegundaPassada, bool prEditar) {
  TImportacaoLancamentoEntSai::SetRegistro(prSegundaPassada, prEditar);
  if (!FGravou) return;
  TDAOFactory* d = FDAOLancPadrao;
  if (FDataSaidaLay.Value > -1) Escreve("BDDATASAIDA"_dao, Variant(FDataSaidaLay));
  if (FChaveTALONLay >= 0) Escreve("BDCHAVETALON"_dao, Variant(FChaveTALONLay));
  if (Dado(FVLRTOTPISLay)) Escreve("BDVLRTOTPIS"_dao, Variant(FVLRTOTPISLay));
  if (Dado(FVLRTOTCOFINSLay)) Escreve("BDVLRTOTCOFINS"_dao, Variant(FVLRTOTCOFINSLay));
  if (Dado(FVLRTOTPISSTLay)) Escreve("BDVLRTOTPISST"_dao, Variant(FVLRTOTPISSTLay));
  if (Dado(FVLRTOTCOFINSSTLay)) Escreve("BDVLRTOTCOFINSST"_dao, Variant(FVLRTOTCOFINSSTLay));
  if (Dado(FVLRTOTOUTLay)) Escreve("BDVLRTOTOUT"_dao, Variant(FVLRTOTOUTLay));
  // The city is resolved on the first pass only, so a second pass neither repeats the lookups nor
  // changes it.
  if (!prSegundaPassada) SetCidade();
  if (FCodEquipSATLay >= 0) Escreve("BDCODEQUIPSAT"_dao, Variant(FCodEquipSATLay));
  if (Dado(FCNPJDestCFeLay)) Escreve("BDCNPJDESTCFE"_dao, Variant(FCNPJDestCFeLay));
  // Has to precede the next step, which reads the company's BDRETINSS from FDAOEmpresaSQL.
  ExigeEmpresaSQL(FCodEmpLay);
  if (TField* f = Campo("BDLANCAINSSEMPOBRA"_dao))
    f->SetAsString(UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDRETINSS"_dao))) == "TRUE" ? "TRUE" : "FALSE");
  if (Dado(FNomeTerSaiLay)) Escreve("BDNOMETER"_dao, Variant(FNomeTerSaiLay));
  ControlaSituacaoNF();
  if (ModoLote()) {
    // In batch mode the header carries its session, the same one LancaRetencao copies to the
    // withholding row.
    d->SetSESSAO(d->GetSessaoImp());
    Escreve("BDNRSERIE"_dao, Variant(FNrSerieEquipSATLay));
    if (Dado(FChaveNFeCancLay)) Escreve("BDCHAVENFECANC"_dao, Variant(FChaveNFeCancLay));
  }
  // The exit's own note value replaces the value (the base's, when also given, was added before);
  // a cancelled note zeroed above keeps no value.
  if (Dado(FVALORNOTALay) && !FNotaZerada) Escreve("BDVALORNOTA"_dao, Variant(FVALORNOTALay));
  LancaRetencao(true);
  d->Post();
  // The final number is included here, as in ExisteRegistro above.
  GuardaChavesRun(FCacheNome, FCacheCNPJ, true);
}

// ---- status writers ----------------------------------------------------------------------------------

void TImportacaoLancamentoPadraoStatus::InicializaVariaveis() {
  // -1 marks a code as not given, since 0 is a value SetRegistro writes.
  FCodEmpLay = FChaveLay = FOrdemStatusLay = FCodUsu = FCodTipo = FCodStatusLan = -1;
  FJustificativa = "#";
  FDataStatus = TDateTime(-1.0);
  FHora = TDateTime(-1.0);
  FCodOriStatus = -1;
}

void TImportacaoLancamentoPadraoStatus::SetRegistro() {
  TDAOFactory* s = FOKA_EMP_TMOVSTATUS;
  if (!s) return;
  // Always a new row: earlier statuses of the document are neither searched for nor changed.
  s->Append();
  s->FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);
  s->FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLay);
  auto wInt = [&](const char* c, int v) {
    // A negative code leaves its column untouched instead of storing the mark.
    if (v >= 0) s->FieldByName(c).SetAsInteger(v);
  };
  wInt("BDORDEMSTATUS", FOrdemStatusLay);
  wInt("BDCODUSU", FCodUsu);
  wInt("BDCODTIPO", FCodTipo);
  wInt("BDCODSTATUSLAN", FCodStatusLan);
  if (Trim(FJustificativa) != "#") s->FieldByName("BDJUSTIFICATIVA"_dao).SetAsString(FJustificativa);
  if (FDataStatus.Value != -1) s->FieldByName("BDDATASTATUS"_dao).SetAsDateTime(FDataStatus);
  if (FHora.Value != -1) s->FieldByName("BDHORA"_dao).SetAsDateTime(FHora);
  if (FCodOriStatus >= 0)
    if (TField* f = s->FindField("bdCodOriStatus"_dao)) f->SetAsInteger(FCodOriStatus);
  s->Post();
}

void TImportacaoLancamentoSaidaStatus::SetRegistro() {
  auto* l = dynamic_cast<TLancamentoPadraoMGR*>(FDAOLancPadrao);
  // A document that already existed gets no further status row. If the header manager is of
  // another type the check does not apply and the status is written.
  if (l && l->GetExisteLancamento()) return;
  TImportacaoLancamentoPadraoStatus::SetRegistro();
}

}  // namespace escrita
