/*
 * Stages an imported service entry in three steps: importers fill the fields through the setters,
 * ExisteRegistro looks for the note among those the run has written, and SetRegistro completes the
 * header and posts it. InicializaVariaveis must run before the setters of a header, because it
 * returns the fields to their "not given" values. The base SetRegistro writes the common columns
 * first; this class then adds the service columns, the withholding row and the deduction row, both
 * tied to the header by company and entry key. The in-memory key lists decide whether a search is
 * worth making, and they grow only after a header is posted.
 */
#include "import/framework/uImportacaoLancamentoServico.h"

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TTAB6_TIPOSERDBMGR.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/PaisMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImpLancServ_ {
std::string Digitos(const std::string& prTexto) { return TString_KVT::GetRetornaSoNumeros(prTexto); }
// False for zero and also for the -1 that marks an amount the file did not give, so one test
// covers both.
bool Positivo(Currency v) { return v.Raw() > 0; }
// value × rate / 100, rounded to four decimals.
Currency Aposentadoria(Currency prBase, Currency prAliq) {
  // Both raw values carry four decimals, and their product can exceed 64 bits, hence the 128-bit
  // arithmetic.
  const __int128 p = static_cast<__int128>(prBase.Raw()) * prAliq.Raw();  // scale 10^8
  // The divisor 1,000,000 removes the 100 of the percentage and the 10,000 of the surplus scale. A
  // base of 1000.00 at 6.00 is 10,000,000 * 60,000 = 600,000,000,000 raw; divided, it gives
  // 600,000, which is 60.0000.
  const __int128 d = 100 * 10000;
  __int128 q = p / d, r = p % d;
  // Division truncates toward zero, so a remainder of half the divisor or more moves the result
  // one unit away from zero, on the side of the product's sign.
  if (2 * (r < 0 ? -r : r) >= d) q += (p < 0 ? -1 : 1);
  return Currency::FromRaw(static_cast<int64_t>(q));
}
}  // namespace uImpLancServ_

// The code of Brazil is read once here; ExisteRegistro compares each participant's country with it
// to choose between the search by name and the search by document.
TImportacaoLancamentoServico::TImportacaoLancamentoServico(TComponent* prOwner) : TImportacaoLancamentoPadrao(prOwner) {
  InicializaVariaveis();
  SetCarregaTodasEmpresas(true);
  FCodBrasil = FPaisSQL->GetCodigoPais("BRASIL");
}

TImportacaoLancamentoServico::~TImportacaoLancamentoServico() = default;

// Raises the flag that tells SetRegistro the amount came with the current header. Without it, an
// amount given for a new note would be dropped as a leftover of the previous one.
void TImportacaoLancamentoServico::SetVLRRETISSLay(Currency v) {
  FVLRRETISSLay = v;
  FRetDadasNoCiclo = true;
}

void TImportacaoLancamentoServico::SetVLRINSSLay(Currency v) {
  FVLRINSSLay = v;
  FRetDadasNoCiclo = true;
}

// The text "#" means no model and leaves FModeloLancamento as it is. InicializaVariaveis sets that
// code back to 0, so the model has to be given after it, once for each header that needs one.
void TImportacaoLancamentoServico::SetModeloLay(const std::string& v) {
  FModeloLay = UpperCase(Trim(v));
  if (FModeloLay != "#") FModeloLancamento = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(FModeloLay);
}

// Returns the header fields to "not given", mostly -1, because 0 can be a real code or amount. The
// run's settings (layout, summing, several activities, packet size) and its key lists are left
// alone, since they outlive a header.
void TImportacaoLancamentoServico::InicializaVariaveis() {
  TImportacaoLancamentoPadrao::InicializaVariaveis();
  FCODCIDLay = -1;
  FTIPLANLay = -1;
  FDT_EXE_SERVLay = TDateTime(-1.0);
  FCODTPNFLay = -1;
  FVALORNOTALay = Currency(-1);
  FCODSITNFLay = -1;
  // The withheld ISS and INSS stay for further headers of the same note (see ChaveNota).
  FRetDadasNoCiclo = false;
  FVLRMATERIAISLay = FVLRSUBEMPREITEIRAS = Currency(-1);
  FDESCCIDLay.clear();
  FModeloLancamento = 0;
  FChaveNFe55Lay.clear();
  FVlrBaseINSS = Currency(-1);
  FNatRendCSRF = -1;
  FIndicadorObra = -1;
  FCNO.clear();
  FTipoServDed.clear();
  FIndicativoCPRB = -1;
  FValorInsalub15 = FValorInsalub20 = FValorInsalub25 = FValorAliqAdicional = Currency(-1);
  FCodRecINSS = -1;
  FCodAtivMun.clear();
}

// Built from the fields as the file gave them, so it can be compared before the base class handles
// the header. The access key takes part when given, which keeps apart two notes that agree in
// number, date and counterpart.
std::string TImportacaoLancamentoServico::ChaveNota() const {
  return std::to_string(FCodEmpLay) + ";" + Trim(FNumDocIniLay.AsString()) + ";" +
         FormatDateTime("dd/mm/yyyy", FDataEmissaoLay) + ";" + uImpLancServ_::Digitos(FCNPJTerLay) + ";" +
         (Dado(FChaveNFeLay) ? FChaveNFeLay : std::string());
}

// Reads the participant's document, the city and the situation, so these must be set before the
// keys are made. A city or situation not given enters the key as -1, and the look-up and the
// stored key agree as long as neither changes in between.
TImportacaoLancamentoServico::TPartesChave TImportacaoLancamentoServico::PartesChave() const {
  TPartesChave p;
  p.Inicio = std::to_string(FCodEmpLay) + ";" + FormatDateTime("dd/mm/yyyy", FDataEmissaoLay) + ";" +
             std::to_string(InteiroVariant(FNumDocIniLay)) + ";" + std::to_string(InteiroVariant(FNumDocFimLay));
  p.CNPJ = ";" + uImpLancServ_::Digitos(FCNPJTer) + ";" + std::to_string(FCODCIDLay) + ";" + std::to_string(FCODSITNFLay);
  p.Serie = ";" + UpperCase(Trim(FSerieLay));
  p.Especie = ";" + UpperCase(Trim(FEspecieLay));
  // The direction of the note (issued or taken): a note the company issued and one it took with the
  // same number, date and counterpart are two entries.
  if (FImportandoMod99 || FTIPLANLay >= 0) p.Direcao = ";" + std::to_string(FTIPLANLay);
  return p;
}

// Joins the pieces in a fixed order, leaving out series or species on request. Each optional piece
// brings its own leading semicolon, even when its text is empty, so a blank series still differs
// from an omitted one.
std::string TImportacaoLancamentoServico::TPartesChave::ChaveCNPJ(bool prSerie, bool prEspecie) const {
  std::string w;
  w.reserve(Inicio.size() + CNPJ.size() + Serie.size() + Especie.size() + Direcao.size());
  w += Inicio;
  w += CNPJ;
  if (prSerie) w += Serie;
  if (prEspecie) w += Especie;
  w += Direcao;
  return w;
}

// Carries the name in place of the document, city and situation, and leaves out the direction.
// Series and species are part of it, so a foreign participant gets no relaxed search.
std::string TImportacaoLancamentoServico::KeyNome(const TPartesChave& prPartes) const {
  return prPartes.Inicio + prPartes.Serie + prPartes.Especie + ";" + AnsiUpperCase(FNomeTer);
}

// The returned reference points to a member, so its content changes when the keys are made again.
// Code that alters a field used in the keys must clear FChavesFeitas, or the old keys keep being
// served.
const TImportacaoLancamentoServico::TChavesNota& TImportacaoLancamentoServico::ChavesNota() {
  if (!FChavesFeitas) {
    FChavesNota.Partes = PartesChave();
    FChavesNota.Nome = TConjuntoChaves::Texto(KeyNome(FChavesNota.Partes));
    FChavesNota.Documento = TConjuntoChaves::Texto(FChavesNota.Partes.ChaveCNPJ(false, false));
    FChavesFeitas = true;
  }
  return FChavesNota;
}

// Codes start at 1 and follow the order of arrival. The first text gets 1 and the second 2; when
// the first comes again, the insertion hands back the entry already there and the answer is 1, not
// the 3 that was proposed.
uint32_t TImportacaoLancamentoServico::CodigoParte(const std::string& prParte) {
  const uint32_t wNovo = static_cast<uint32_t>(FCodigosPartes.Tamanho()) + 1;
  return *FCodigosPartes.Insere(TConjuntoChaves::Texto(prParte), wNovo).first;
}

// A key without series and species answers for the common case of one stored combination; the
// fuller keys are consulted only when that combination does not match. With both flags false,
// finding the document key is enough.
bool TImportacaoLancamentoServico::DocumentoGravado(const TChavesNota& prChaves, bool prSerie, bool prEspecie) {
  const TSerieEspecie* v = FListCNPJ.Procura(prChaves.Documento);
  if (!v) return false;
  const TPartesChave& wPartes = prChaves.Partes;
  auto igual = [&](const std::string& prParte, uint32_t prCodigo) {
    // A series or species the run has not yet stored has no code and so cannot match. The look-up
    // does not assign one, which leaves numbering to GuardaDocumento.
    const uint32_t* c = FCodigosPartes.Procura(TConjuntoChaves::Texto(prParte));
    return c && *c == prCodigo;
  };
  if ((!prSerie || igual(wPartes.Serie, v->Serie)) && (!prEspecie || igual(wPartes.Especie, v->Especie)))
    return true;
  return !FListCNPJOutras.Vazio() &&
         FListCNPJOutras.Contem(TConjuntoChaves::Texto(wPartes.ChaveCNPJ(prSerie, prEspecie)));
}

// The first series and species of a document stay in FListCNPJ. If a note was stored with series A
// and species X and another comes with series B and species X, the second leaves three keys in
// FListCNPJOutras: with both, with species only and with series only. The key without either needs
// no copy, as the first entry already answers for it.
void TImportacaoLancamentoServico::GuardaDocumento(const TChavesNota& prChaves) {
  const TPartesChave& wPartes = prChaves.Partes;
  const TSerieEspecie w{CodigoParte(wPartes.Serie), CodigoParte(wPartes.Especie)};
  const auto [v, wNova] = FListCNPJ.Insere(prChaves.Documento, w);
  if (wNova || (v->Serie == w.Serie && v->Especie == w.Especie)) return;
  FListCNPJOutras.Insere(TConjuntoChaves::Texto(wPartes.ChaveCNPJ(true, true)));
  FListCNPJOutras.Insere(TConjuntoChaves::Texto(wPartes.ChaveCNPJ(false, true)));
  FListCNPJOutras.Insere(TConjuntoChaves::Texto(wPartes.ChaveCNPJ(true, false)));
}

// The columns and values are parallel lists, so each optional column must be pushed together with
// its value. A last number that is missing or zero is replaced by the first one, and a blank
// series or species is sought as null.
bool TImportacaoLancamentoServico::Procura(bool prSerie, bool prEspecie) {
  std::string wCampos = "BDCODEMP;BDDATAEMISSAO;BDNUMDOCINI;BDNUMDOCFIM";
  std::vector<Variant> wValores{Variant(FCodEmpLay), Variant(FDataEmissaoLay), FNumDocIniLay,
                                InteiroVariant(FNumDocFimLay) > 0 ? FNumDocFimLay : FNumDocIniLay};
  if (prSerie) {
    wCampos += ";BDSERIE";
    wValores.push_back(Dado(FSerieLay) ? Variant(FSerieLay) : Variant());
  }
  if (prEspecie) {
    wCampos += ";BDESPECIE";
    wValores.push_back(Dado(FEspecieLay) ? Variant(FEspecieLay) : Variant());
  }
  wCampos += ";BDCNPJ;BDCODCID";
  // A registered participant is sought by its resolved document; otherwise the file's own document
  // is used, or null when there is none.
  wValores.push_back(FCodTer >= 1 ? Variant(FCNPJTer)
                                  : (Dado(FCNPJTerLay) && !FCNPJTerLay.empty() ? Variant(FCNPJTerLay) : Variant()));
  // SetRegistro stores 0 for a city not given, so the search has to ask for 0 and not for -1.
  wValores.push_back(Variant(FCODCIDLay < 0 ? 0 : FCODCIDLay));
  if (FTIPLANLay >= 0 && FDAOLancPadrao->FindField("BDTIPLAN"_dao)) {
    wCampos += ";BDTIPLAN";
    wValores.push_back(Variant(FTIPLANLay));
  }
  return FDAOLancPadrao->SearchKey(wCampos, wValores);
}

// Must run before any search of the header, because the search positions the rows held by
// FDAOLancPadrao and would miss a note already flushed.
void TImportacaoLancamentoServico::RecuperaNotaDaSessao() {
  auto* s = dynamic_cast<TLancamentoServicoMGR*>(FDAOLancPadrao);
  if (!s || !s->GetHugeFileForTpIntegracao() || FNumDocIniLay.IsNull()) return;
  // Only a number the run wrote already: the keys of every note written stay in memory.
  const TChavesNota& wChaves = ChavesNota();
  // Spares a session query for the ordinary note that the run has not seen. The document key is
  // tested without series and species so that a relaxed match also brings its rows back.
  if (!FListNome.Contem(wChaves.Nome) && !DocumentoGravado(wChaves, false, false)) return;
  TTextoSQL c("BDCODEMP = ");
  // The filter uses only company and number, wider than the note's key; the searches that follow
  // pick the right row among those returned.
  c << FCodEmpLay << " AND BDNUMDOCINI = ";
  c.Literal(FNumDocIniLay.AsString());
  s->RecuperaDaSessao(s->ChavesNaSessao(c));
}

bool TImportacaoLancamentoServico::NumeroGuardado(const std::string& prNumero) {
  return InteiroVariant(Variant(Trim(prNumero))) > 0;
}

// Returns true with the entry rows positioned on the header found. An exact match is taken as a
// further header of the same note, while a match that ignores series or species is reported as a
// repeated note.
bool TImportacaoLancamentoServico::ExisteRegistro() {
  FChavesFeitas = false;
  if (FPacoteSessao > 0) RecuperaNotaDaSessao();
  TLancamentoPadraoMGR* l = GetDAOLancamento();
  // Cleared before the branches, since the search by name returns early and would otherwise leave
  // the mark of the previous header.
  if (l) l->SetLancDuplicadoImp(false);
  bool wRepetido = false;
  // A foreign participant: by its name.
  if (FCodPaisTer != 0 && FCodPaisTer != FCodBrasil) {
    if (!FListNome.Contem(ChavesNota().Nome)) return false;
    return FDAOLancPadrao->SearchKey("BDCODEMP;BDDATAEMISSAO;BDNUMDOCINI;BDNUMDOCFIM;BDSERIE;BDESPECIE;BDNOMETER",
                                     {Variant(FCodEmpLay), Variant(FDataEmissaoLay), FNumDocIniLay,
                                      InteiroVariant(FNumDocFimLay) > 0 ? FNumDocFimLay : FNumDocIniLay,
                                      Dado(FSerieLay) ? Variant(FSerieLay) : Variant(),
                                      Dado(FEspecieLay) ? Variant(FEspecieLay) : Variant(), Variant(FNomeTer)});
  }
  const TChavesNota& wChaves = ChavesNota();
  // The key test comes first and stops the search when the run has not written such a note, so the
  // costlier Procura runs only where a match is likely.
  bool wAchou = DocumentoGravado(wChaves, true, true) && Procura(true, true);
  // When a note may bring several activities, the same activity twice marks a repetition. The
  // first header with a given code only records its key; the second with that code finds it.
  if (FVariasAtividades && !Trim(FCodAtivMun).empty()) {
    const std::string wChave = wChaves.Partes.ChaveCNPJ(true, true) + ";" + Trim(FCodAtivMun);
    if (FListCodAtivMun.Contem(TConjuntoChaves::Texto(wChave)))
      wRepetido = true;
    else
      FListCodAtivMun.Insere(TConjuntoChaves::Texto(wChave));
  }
  if (!wAchou) {
    // Goes from the closest match to the loosest: without series, without species, then without
    // both. A note stored with series 1 and species X that returns with a blank series and species
    // X fails the exact test and is found by the first pair, which marks it as repeated.
    const std::pair<bool, bool> wRelaxados[] = {{false, true}, {true, false}, {false, false}};
    for (auto [s, e] : wRelaxados) {
      if (!DocumentoGravado(wChaves, s, e)) continue;
      wAchou = Procura(s, e);
      wRepetido = wAchou;
      if (wAchou) break;
    }
  }
  if (l) l->SetLancDuplicadoImp(wRepetido);
  if (wRepetido && FInconsistencias)
    FInconsistencias->Add_Atencao("Lançamento documento: " + Trim(FNumDocIniLay.AsString()) +
                                  ", data de emissão: " + FormatDateTime("dd/mm/yyyy", FDataEmissaoLay) +
                                  " - Registro repetido na importação.");
  return wAchou;
}

// Runs after the base rule and fills only a blank situation with 0, so a value set by the file or
// by the base class stays.
void TImportacaoLancamentoServico::ControlaSituacaoNF() {
  TImportacaoLancamentoPadrao::ControlaSituacaoNF();
  if (TField* f = Campo("BDCODSITNF"_dao); f && Trim(f->AsString()).empty()) f->SetAsInteger(0);
}

// The order matters: leftovers are dropped and a full packet is flushed before the base class
// touches the row, the aggregates are filled while the header is still being edited, and the keys
// are recorded after the post.
void TImportacaoLancamentoServico::SetRegistro(bool prSegundaPassada, bool prEditar) {
  // The ISS and INSS kept from the previous header belong to its note only.
  const std::string wNota = ChaveNota();
  // If the first header of a note gives an ISS of 50.00 and the next header of that note gives
  // neither tax, the 50.00 is still used; the first header of another note that gives neither
  // starts from -1.
  if (!FRetDadasNoCiclo && wNota != FNotaRetencoes) {
    FVLRRETISSLay = Currency(-1);
    FVLRINSSLay = Currency(-1);
  }
  FNotaRetencoes = wNota;
  FChavesFeitas = false;
  // Between two notes: a full packet of staged entries goes to the session.
  if (auto* s = dynamic_cast<TLancamentoServicoMGR*>(FDAOLancPadrao);
      FPacoteSessao > 0 && s && s->GetHugeFileForTpIntegracao() && s->RecordCount() >= FPacoteSessao)
    s->DescarregaSessao();

  TImportacaoLancamentoPadrao::SetRegistro(prSegundaPassada, prEditar);
  // When the base class wrote nothing there is no header row to complete, and the run keys must
  // not gain a note that was not stored.
  if (!FGravou) return;
  TDAOFactory* d = FDAOLancPadrao;
  TLancamentoPadraoMGR* l = GetDAOLancamento();
  TConexaoBanco& c = d->Conexao();

  // 2. Withholding parameters of the reference of the issue date.
  const int wRef = ReferenciaData(FDataEmissaoLay);
  if (wRef != FRefConfRet) {
    FConfRetencao = wDAOConfRetencao->getConfiguracao(FCodEmpLay, wRef);
    FRefConfRet = wRef;
  }
  // 3. City of the service.
  if (FCODCIDLay < 0) {
    Escreve("BDCODCID"_dao, Variant(0));
    if (!FDESCCIDLay.empty()) Escreve("BDNOMECID"_dao, Variant(FDESCCIDLay));
  } else {
    Escreve("BDCODCID"_dao, Variant(FCODCIDLay));
    auto wNome = FNomesCidades.find(FCODCIDLay);
    if (wNome == FNomesCidades.end()) {
      TTextoSQL w("SELECT BDNOMCID FROM TCIDADE WHERE BDCODCID = ");
      w << FCODCIDLay;
      // A city not found is asked again (the run may register it).
      if (const Variant v = c.ValorSQL(w.Texto()); !v.IsNull())
        wNome = FNomesCidades.emplace(FCODCIDLay, v.AsString()).first;
    }
    if (wNome != FNomesCidades.end()) Escreve("BDNOMECID"_dao, Variant(wNome->second));
  }
  // 4. Header columns.
  if (FTIPLANLay >= 0) Escreve("BDTIPLAN"_dao, Variant(FTIPLANLay));
  if (FDT_EXE_SERVLay.Value > -1) Escreve("BDDT_EXE_SERV"_dao, Variant(FDT_EXE_SERVLay));
  if (FCODTPNFLay >= 0) Escreve("BDCODTPNF"_dao, Variant(FCODTPNFLay));
  if (Dado(FVALORNOTALay)) Escreve("BDVALORNOTA"_dao, Variant(FVALORNOTALay));
  if (FCODSITNFLay > 0) Escreve("BDCODSITNF"_dao, Variant(FCODSITNFLay));
  // 5. A cancelled note with the zeroing switch: no value and nothing withheld or deducted.
  const bool wCancelada = l && l->getNotaCancelada() && FParGerDado && GetZeraNota();
  if (wCancelada) {
    Escreve("BDVALORNOTA"_dao, Variant(Currency()));
    Escreve("BDDESCONTONOTA"_dao, Variant(Currency()));
  } else {
    // LancaRetencao comes first because it attaches the withholding manager that LancaISSLayout6
    // looks up; without that manager the second step returns at once.
    LancaRetencao();
    LancaISSLayout6();
    LancaDeducao();
    // 9. Whether the company withholds INSS.
    ExigeEmpresaSQL(FCodEmpLay);
    if (TField* f = Campo("BDLANCAINSSEMPOBRA"_dao))
      f->SetAsString(UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDRETINSS"_dao))) == "TRUE" ? "TRUE" : "FALSE");
    // 10. Model and NF-e key of model-55 service documents.
    if (FModeloLancamento > 0) {
      // The model is written only if the model table has it, while the access key depends only on
      // its own text.
      if (FTABMODELOLANSql->SearchKey("BDMODELO", {Variant(FModeloLancamento)}))
        Escreve("BDMODELO"_dao, Variant(FModeloLancamento));
      if (!FChaveNFe55Lay.empty()) Escreve("BDCHAVENFE_MOD55"_dao, Variant(TChaveNFE::SemSinais(FChaveNFe55Lay)));
    }
  }
  // 11. Situation.
  ControlaSituacaoNF();
  // 12. Reference: the month of the date that governs the entry type.
  {
    TTPARGERMGR* p = FParGerDado ? FParGerDado : FParGer;
    const TDateTime wEmissao = TDAOFactory::CampoData(d, "BDDATAEMISSAO");
    const TDateTime wExecucao = TDAOFactory::CampoData(d, "BDDT_EXE_SERV");
    const TDateTime wData =
        TVerificaoDataServico::GetData(TDAOFactory::CampoInteiro(d, "BDTIPLAN"_dao), wEmissao, wExecucao,
                                       p ? p->GetSerRecPorExecucao() : TDateTime());
    if (wData.Value > 0) {
      int a = 0, m = 0, dd = 0;
      DecodeDate(wData, a, m, dd);
      // The reference is year * 100 + month: month 3 of 2024 gives 202403. Without a valid date
      // the column is left as it is.
      Escreve("BDREFLAN"_dao, Variant(a * 100 + m));
    }
  }
  // 13. Post and the run keys.
  d->Post();
  const TChavesNota& wChaves = ChavesNota();
  FListNome.Insere(wChaves.Nome);
  GuardaDocumento(wChaves);
  FChavesFeitas = false;
}

// Keeps one withholding row per entry. The manager is created at the first header and attached to
// the header manager, where later headers find it again.
void TImportacaoLancamentoServico::LancaRetencao() {
  TDAOFactory* h = FDAOLancPadrao;
  TComponent* wDono = Owner() ? Owner() : this;
  TDAOFactory* r = h->GetDaoAgregado("TRetencaoServicoMGR");
  if (!r) {
    r = TRetencaoServicoMGR::CreateMgr(wDono, false, true);
    r->SetName("spRetencao");
    h->AddAggregateDAO(r);
    // Under staged entries the withholdings are staged too (the commit copies them).
    if (auto* s = dynamic_cast<TLancamentoServicoMGR*>(h)) s->PoeNaSessao(r);
  }
  TRetencaoServicoMGR::AbreSomenteImportados(r);
  using uImpLancServ_::Positivo;
  // A header just appended under a key the run reserved has no withholding row to find.
  const bool wNovo = FStateDAOGerado == sdInsertDAO && FIDPulvo == 0;
  const bool wExiste = !wNovo && r->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLancamento)});
  // A row that does not exist counts as all zeros, and the test on wExiste comes first so that no
  // other entry's row is read.
  auto zero = [&](const char* c) { return !wExiste || r->FieldByName(c).AsCurrency() == Currency(); };
  bool wGrava;
  // Without summing, an existing row is opened only if some positive amount would fill a column
  // still at zero. A PIS of 6.50 over a stored 6.50 changes nothing, and the method ends without
  // an edit. With summing, or without a row, one positive amount is enough.
  if (!FSomaRetencoes && wExiste)
    wGrava = (Positivo(FVLRRETPISLay) && zero("BDVLRPIS")) || (Positivo(FVLRRETCOFINSLay) && zero("BDVLRCOFINS")) ||
             (Positivo(FVLRRETCSOCIALLay) && zero("BDVLRCSOCIAL")) || (Positivo(FVLRRETISSLay) && zero("BDISSRET")) ||
             (Positivo(FVLRRETIRLay) && zero("BDVLRIR"));
  else
    wGrava = Positivo(FVLRRETPISLay) || Positivo(FVLRRETCOFINSLay) || Positivo(FVLRRETCSOCIALLay) ||
             Positivo(FVLRRETISSLay) || Positivo(FVLRRETIRLay);
  if (!wGrava) return;
  if (wExiste)
    r->Edit();
  else
    r->Append();
  r->FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);
  r->FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLancamento);
  TOKA_INT_TSPED_PIS_COFINSMGR* wConf = GetDAOIntEmp();
  const int wIncTrib = wConf && wConf->RecordCount() > 0 ? TDAOFactory::CampoInteiro(wConf, "BDINCTRIB"_dao) : 0;
  if (TField* f = r->FindField("BDTIPONATREC"_dao)) f->SetAsInteger(wIncTrib == 1 ? 1 : 0);
  const TObjConfIntRetencao* p = FConfRetencao.get();
  // Summing needs an existing row. With 10.00 stored and 5.00 arriving, wValor writes 15.00 when
  // this is true and 5.00 when it is false.
  const bool wSoma = FSomaRetencoes && wExiste;
  auto wValor = [&](const char* prCampo, Currency prValor) {
    r->FieldByName(prCampo).SetAsCurrency(prValor + (wSoma ? r->FieldByName(prCampo).AsCurrency() : Currency()));
  };
  struct TCSRF {
    Currency Valor;
    const char* Campo;
    const char* CampoCodigo;
    const char* CampoNatureza;
    int CodigoParam, CodigoImportador, Natureza;
  };
  const TCSRF wCSRF[] = {
      {FVLRRETPISLay, "BDVLRPIS", "BDCODRECPIS", "BDNATRENDPIS", p ? p->CodRecPIS : 0, FCodRecPis, p ? p->CodNatPIS : 0},
      {FVLRRETCOFINSLay, "BDVLRCOFINS", "BDCODRECCOFINS", "BDNATRENDCOFINS", p ? p->CodRecCofins : 0, FCodRecCofins,
       p ? p->CodNatCOFINS : 0},
      {FVLRRETCSOCIALLay, "BDVLRCSOCIAL", "BDCODRECCSOCIAL", "BDNATRENDCSLL", p ? p->CodRecCSLL : 0, FCodRecCSLL,
       p ? p->CodNatCSLL : 0}};
  for (const TCSRF& i : wCSRF) {
    if (!Positivo(i.Valor)) continue;
    // A code given by the importer lets its amount replace one already stored, even without
    // summing. For the code itself, the company's parameter is preferred and the importer's serves
    // when the parameter has none.
    if (wSoma || zero(i.Campo) || i.CodigoImportador > 0) {
      wValor(i.Campo, i.Valor);
      const int wCodigo = i.CodigoParam > 0 ? i.CodigoParam : i.CodigoImportador;
      if (wCodigo > 0) r->FieldByName(i.CampoCodigo).SetAsInteger(wCodigo);
      if (i.Natureza > 0) r->FieldByName(i.CampoNatureza).SetAsInteger(i.Natureza);
    }
    // Written after the parameter's nature so that it prevails, and also when the amount above was
    // left untouched.
    if (FNatRendCSRF > 0) r->FieldByName(i.CampoNatureza).SetAsInteger(FNatRendCSRF);
  }
  // Layout 6 is left out because LancaISSLayout6 writes this column itself; writing it here too
  // would count the tax twice.
  if (FCodLayout != 6 && Positivo(FVLRRETISSLay) && (wSoma || zero("BDISSRET"))) wValor("BDISSRET", FVLRRETISSLay);
  if (Positivo(FVLRRETIRLay) && (wSoma || zero("BDVLRIR"))) {
    wValor("BDVLRIR", FVLRRETIRLay);
    if (p && p->CodNatIRRF > 0) r->FieldByName("BDNATRENDIRRF"_dao).SetAsInteger(p->CodNatIRRF);
  }
  if (p && p->CodIND_Nat_Ret > 0)
    if (TField* f = r->FindField("BDCODIND_NAT_RET"_dao)) f->SetAsInteger(p->CodIND_Nat_Ret);
  r->Post();
}

// Works on the row that LancaRetencao prepared, or appends one when there is none. It adds to the
// column whatever FSomaRetencoes says.
void TImportacaoLancamentoServico::LancaISSLayout6() {
  if (!uImpLancServ_::Positivo(FVLRRETISSLay) || FCodLayout != 6) return;
  TDAOFactory* r = FDAOLancPadrao->GetDaoAgregado("TRetencaoServicoMGR");
  if (!r) return;
  const std::string wChaveNFse = Dado(FChaveNFeLay) ? FChaveNFeLay : std::string();
  if (r->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLancamento)})) {
    r->Edit();
  } else {
    r->Append();
    r->FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);
    r->FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLancamento);
  }
  // The ISS of the headers of one NFS-e key adds up; a new key starts from the file's value.
  if (wSetouItem && wChaveNFse != FChaveNFseAnt)
    r->FieldByName("BDISSRET"_dao).SetAsCurrency(FVLRRETISSLay);
  else
    r->FieldByName("BDISSRET"_dao).SetAsCurrency(r->FieldByName("BDISSRET"_dao).AsCurrency() + FVLRRETISSLay);
  r->Post();
  FChaveNFseAnt = wChaveNFse;
  wSetouItem = true;
}

// Keeps one deduction row per entry, in a manager attached to the header in the same way as the
// withholding one. Amounts follow the summing switch; codes and indicators replace what the row
// had.
void TImportacaoLancamentoServico::LancaDeducao() {
  TDAOFactory* h = FDAOLancPadrao;
  TComponent* wDono = Owner() ? Owner() : this;
  auto* wDed = dynamic_cast<TOKA_EMP_TMOVDEDPADRAOMGR*>(h->GetDaoAgregado("TOKA_EMP_TMOVSERDEDMGR"));
  if (!wDed) {
    wDed = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(wDono, false, true);
    h->AddAggregateDAO(wDed);
    if (auto* s = dynamic_cast<TLancamentoServicoMGR*>(h)) s->PoeNaSessao(wDed);
  }
  // The service type table is loaded once and kept for the run, since it is consulted only to turn
  // a type code into its order number.
  if (!FDeducoes) {
    FDeducoes = TOKA_BASE_TTAB6_TIPOSERMGR::CreateMgr(this, false);
    FDeducoes->GetConsulta();
  }
  ExigeEmpresaSQL(FCodEmpLay);
  using uImpLancServ_::Positivo;
  const bool wRetemINSS = UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDRETINSS"_dao))) == "TRUE";
  // A row needs a company that withholds INSS and a positive INSS, materials or subcontractor
  // amount. Site data or special retirement bases alone do not open one.
  if (!wRetemINSS || !(Positivo(FVLRINSSLay) || Positivo(FVLRMATERIAISLay) || Positivo(FVLRSUBEMPREITEIRAS))) return;
  // The header's own deductions manager does not post with it (the entry screen writes its
  // deductions itself); a row staged here must reach the table with its entry.
  if (!wDed->GetPostAggregate()) wDed->SetPostAggregate(true);
  TDAOFactory& d = *wDed;
  const bool wExiste = d.SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLancamento)});
  if (wExiste)
    d.Edit();
  else
    d.Append();
  d.FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLancamento);
  const TObjConfIntRetencao* p = FConfRetencao.get();
  if (p && p->CodRecINSS > 0 && Positivo(FVLRINSSLay)) d.FieldByName("BDCODRECINSS"_dao).SetAsInteger(p->CodRecINSS);
  const bool wSoma = FSomaRetencoes && wExiste;
  auto wValor = [&](const char* prCampo, Currency prValor) {
    // An amount not given is skipped, which keeps the -1 mark out of the row and out of the sum.
    if (!Dado(prValor)) return;
    d.FieldByName(prCampo).SetAsCurrency(prValor + (wSoma ? d.FieldByName(prCampo).AsCurrency() : Currency()));
  };
  wValor("BDRETINSS", FVLRINSSLay);
  wValor("BDVLRBASEINSS", FVlrBaseINSS);
  wValor("BDVLRMATERIAIS", FVLRMATERIAISLay);
  wValor("BDVLRSUBEMPREITEIRAS", FVLRSUBEMPREITEIRAS);
  if (FTIPSERLay >= 0 && FDeducoes->SearchKey("BDCODTIPOSEREXP", {Variant(std::to_string(FTIPSERLay))})) {
    d.FieldByName("BDORDEMTAB6_TPSER"_dao).SetAsInteger(FDeducoes->FieldByName("BDORDEMTAB6_TPSER"_dao).AsInteger());
    if (TField* f = d.FindField("BDCODTIPOSEREXP"_dao)) f->SetAsString(std::to_string(FTIPSERLay));
  }
  if (FIndicadorObra >= 0) d.FieldByName("BDINDICADOROBRA"_dao).SetAsInteger(FIndicadorObra);
  // Comes after the code taken from the parameters, so the importer's code prevails when both
  // exist.
  if (FCodRecINSS >= 0) d.FieldByName("BDCODRECINSS"_dao).SetAsInteger(FCodRecINSS);
  if (!FCNO.empty()) d.FieldByName("BDCNO"_dao).SetAsString(FCNO);
  // Comes after the look-up by FTIPSERLay and replaces its result, but only when this type is
  // found in the table.
  if (!Trim(FTipoServDed).empty() && FDeducoes->SearchKey("BDCODTIPOSEREXP", {Variant(Trim(FTipoServDed))}))
    d.FieldByName("BDORDEMTAB6_TPSER"_dao).SetAsInteger(FDeducoes->FieldByName("BDORDEMTAB6_TPSER"_dao).AsInteger());
  if (FIndicativoCPRB >= 0) d.FieldByName("BDINCIDCPRB"_dao).SetAsInteger(FIndicativoCPRB);
  // Special retirement of 15, 20 and 25 years: the base, the additional rate and its amount.
  const std::pair<const char*, Currency> wAnos[] = {{"15", FValorInsalub15}, {"20", FValorInsalub20}, {"25", FValorInsalub25}};
  for (const auto& [a, wBase] : wAnos) {
    // Each term of years is filled on its own, and one without a positive base leaves its three
    // columns alone. These amounts replace the stored ones and are not summed.
    if (!Positivo(wBase)) continue;
    const std::string n(a);
    d.FieldByName("BDVLRREC" + n).SetAsCurrency(wBase);
    // A rate not given counts as zero, so the base is still recorded, with an amount of zero.
    const Currency wAliq = Dado(FValorAliqAdicional) ? FValorAliqAdicional : Currency();
    d.FieldByName("BDVLRAPOS" + n).SetAsCurrency(uImpLancServ_::Aposentadoria(wBase, wAliq));
    d.FieldByName("BDALIQ" + n).SetAsCurrency(wAliq);
  }
  d.Post();
}

// Takes the number, amount and due date from the fields set beforehand. Each call appends a row
// without looking for an earlier one, so it must be called once per installment. Nothing is
// written without an installment manager or when ManterParcela refuses the company.
void TImportacaoLancamentoServico::SetRegistroParcelamento(int prCodEmp, int prChave, const std::string& prDuplicata) {
  if (!FDAOMovPar || !ManterParcela(prCodEmp, true)) return;
  TDAOFactory& m = *FDAOMovPar;
  m.Append();
  m.FieldByName("BDCODEMP"_dao).SetAsInteger(prCodEmp);
  m.FieldByName("BDCHAVE"_dao).SetAsInteger(prChave);
  if (TField* f = m.FindField("BDDUPLICATAPAR"_dao)) f->SetAsString(prDuplicata);
  m.FieldByName("BDORDEMPAR"_dao).SetAsInteger(FNumeroParcela);
  if (TField* f = m.FindField("BDPARCELAPAR"_dao)) f->SetAsInteger(FNumeroParcela);
  m.FieldByName("BDVALORPAR"_dao).SetAsCurrency(FValorParcela);
  if (TField* f = m.FindField("BDVALORBRUTO"_dao)) f->SetAsCurrency(FValorParcela);
  m.FieldByName("BDDATAVENCTOPAR"_dao).SetAsDateTime(FDataVencimento);
  m.Post();
}

}  // namespace escrita
