/*
 * Imports real-estate operations: an accepted line becomes a staged row of the operations manager,
 * and the automatic cost-centre plan is then applied to it. PreencheRegistro reads and checks the
 * line, then passes its values to one TImportacaoLancamentoOperImobiliaria, which holds them until
 * SetRegistro appends the row. Both work on the same manager, which CriaDAONodos must have created
 * first. For each line the order is InicializaVariaveis, the setters, then SetRegistro.
 */
#include "import/realestate/uImportacaoLancamentoOperImobiliaria.h"

#include "import/realestate/uImportacaoLancamentoOperImobiliariaMGR.h"

#include <cmath>

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoOperImobiliaria_ {

// Below zero so that a typed 0 still counts as given: SetRegistro writes an amount only when it is
// greater than this.
const Currency cOperNaoInformado = Currency::Parse("-1");

// The text a staged column holds for a value given as prValor ("#": not given, the column empty).
std::string TextoGravado(const std::string& prValor) { return prValor == "#" ? std::string() : prValor; }

}  // namespace uImportacaoLancamentoOperImobiliaria_

using namespace uImportacaoLancamentoOperImobiliaria_;

TImportacaoLancamentoOperImobiliaria::TImportacaoLancamentoOperImobiliaria() {
  InicializaVariaveis();
  FQtdCUBParLay = FQtdCUBIniLay = cOperNaoInformado;
}

// The manager belongs to the importer, so the pointer is dropped and nothing is deleted.
TImportacaoLancamentoOperImobiliaria::~TImportacaoLancamentoOperImobiliaria() { FDao = nullptr; }

// The manager is set before this call so that the operation types are read through its connection;
// without one the current connection serves.
void TImportacaoLancamentoOperImobiliaria::Inicializa(TComponent* prOwner) {
  FTabTipoOperF200.clear();
  TConexaoBanco& c = FDao ? FDao->Conexao() : TConexaoBanco::Atual();
  for (const auto& l : c.ConsultaSQL(
           "select BDTIPOOPEREXP, BDTIPOOPERIMOB from OKA_BASE_TTABTIPOOPF200 where BDTIPOOPEREXP is not null "
           "and BDTIPOOPERIMOB is not null order by BDCODTIPOOPER"))
    FTabTipoOperF200.emplace_back(Trim(l[0].AsString()), l[1].AsInteger());
  // Owned by prOwner, which frees them.
  FDAOPlanoAcoesCCAuto = TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(prOwner);
  FImportacaoMovCC = new TImportacaoMovCCPadrao(prOwner);
}

// Puts the line's fields back to their "not given" markers. Some setters are called only for
// values a line brings, so without this a line with no participant would take the one of the line
// before.
void TImportacaoLancamentoOperImobiliaria::InicializaVariaveis() {
  FNOMEMPREENDIMENTO = FNOMEUNIDIMOB = FNomeTer = FCNPJTer = "#";
  FCODEMPLay = FCHAVELay = FCODEMPREENDIMENTOLay = FCODTERLay = FCODIGOUNIIMOBLay = FTIPOOPERIMOBLay = -1;
  FDATACONTRATOLay = FDATADISTRATOLay = TDateTime(-1.0);
  FNRCONTRATOLay = FINFCOMPLEMENTARLay = "#";
  FVLRINCIALVENDALay = FVLRPARCELALay = FVLRCOMISSAOLay = cOperNaoInformado;
  FQTDPARCELASLay = -1;
  FExisteLancamentoLay = false;
  FCODTIPOLay = -1;
  FTipoContabilizacaoLay = 0;
  FSCPLay = -1;
  FDistratoVlrEntrada = false;
}

int TImportacaoLancamentoOperImobiliaria::TipoOperacao() const {
  if (FTIPOOPERIMOBLay < 0) return -1;
  // The export code as a number (1 is "1"), failing that brought to two characters (1 is "01").
  const std::string wNumero = std::to_string(FTIPOOPERIMOBLay);
  // The first match wins, in the BDCODTIPOOPER order in which Inicializa loaded the codes.
  for (const auto& [wCodigo, wTipo] : FTabTipoOperF200)
    if (wCodigo == wNumero) return wTipo;
  const std::string wDois = TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda(wNumero, 2, '0');
  for (const auto& [wCodigo, wTipo] : FTabTipoOperF200)
    if (wCodigo == wDois) return wTipo;
  return -1;
}

// Searches the rows staged so far for the same company, development, participant, unit, contract
// day and contract number, and returns the record number, or 0 for none. The search moves the
// manager's cursor; SetRegistro then puts it on the match or on a new row.
int TImportacaoLancamentoOperImobiliaria::LinhaMesmaOperacao() {
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR& d = *FDao;
  const auto wTexto = [&](const char* prCampo) {
    TField* f = d.FindField(prCampo);
    return f && !f->IsNull() ? f->AsString() : std::string();
  };
  for (d.First(); !d.Eof(); d.Next()) {
    // Rows of another company are other operations, whatever their names.
    if (FCODEMPLay >= 0 && d.CampoInteiro("BDCODEMP") != FCODEMPLay) continue;
    if (wTexto("BDNOMEEMPRE") != TextoGravado(FNOMEMPREENDIMENTO)) continue;
    const std::string wTer = wTexto("BDNOMETER");
    // A row staged without a participant has an empty name while the line holds "#", and the two
    // must count as equal.
    if (!(wTer == FNomeTer || (wTer.empty() && FNomeTer == "#"))) continue;
    if (wTexto("BDNOMEUNIDIMOB") != TextoGravado(FNOMEUNIDIMOB)) continue;
    const TDateTime wData = d.CampoData("BDDATACONTRATO");
    const bool wDataDada = FDATACONTRATOLay.Value > 0;
    // With a date given, the row must carry the same day (45000.25 and 45000.75 are the same one);
    // without one, the row must have none either.
    if (wDataDada ? !(wData.Value > 0 && std::floor(wData.Value) == std::floor(FDATACONTRATOLay.Value)) : wData.Value > 0)
      continue;
    if (wTexto("BDNRCONTRATO") != TextoGravado(FNRCONTRATOLay)) continue;
    return d.GetRecNo();
  }
  return 0;
}

bool TImportacaoLancamentoOperImobiliaria::SetRegistro() {
  if (!FDao) return false;
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR& d = *FDao;
  // A repeated line adds nothing: the cursor goes to the row already staged, whose values stay as
  // they are, and the result is false.
  if (const int wLinha = LinhaMesmaOperacao(); wLinha > 0) {
    d.SetRecNo(wLinha);
    return false;
  }
  const auto wTexto = [&](const char* prCampo, const std::string& prValor) {
    if (TField* f = d.FindField(prCampo)) f->SetAsString(prValor);
  };
  d.Append();
  // Company and key are written as given; one not given stays empty and the review refuses the row.
  if (FCODEMPLay >= 0) d.SetCODEMP(FCODEMPLay);
  if (FCHAVELay >= 0) d.SetCHAVE(FCHAVELay);
  // For a new operation FCHAVELay is just the line's number, so BDEDITCHAVE is filled only when
  // the key is that of a stored one.
  if (FExisteLancamentoLay && FCHAVELay >= 0)
    if (TField* f = d.FindField("BDEDITCHAVE")) f->SetAsInteger(FCHAVELay);
  d.SetTIPOCONTABILIZACAO(0);
  if (FNOMEMPREENDIMENTO != "#") wTexto("BDNOMEEMPRE", FNOMEMPREENDIMENTO);
  if (FCODEMPREENDIMENTOLay >= 0) d.SetCODEMPREENDIMENTO(FCODEMPREENDIMENTOLay);
  if (FCNPJTer != "#") wTexto("BDCGCTER", FCNPJTer);
  // Code and name are written together, so a participant that was not found leaves both columns
  // empty.
  if (FCODTERLay >= 0) {
    d.SetCODTER(FCODTERLay);
    wTexto("BDNOMETER", FNomeTer);
  }
  if (const int wUsuario = WP_CODIGOUSUARIO(); wUsuario > 0) {
    d.SetCODUSU(wUsuario);
    d.SetCODUSUINCLU(wUsuario);
  }
  if (FNOMEUNIDIMOB != "#") wTexto("BDNOMEUNIDIMOB", FNOMEUNIDIMOB);
  if (FCODIGOUNIIMOBLay >= 0) d.SetCODIGOUNIIMOB(FCODIGOUNIIMOBLay);
  // A type the registry does not know stays empty for the review's checks.
  if (const int wTipo = TipoOperacao(); wTipo >= 0) d.SetTIPOOPERIMOB(wTipo);
  // A date is written only when it is one (0 is the reading of an impossible date).
  if (FDATACONTRATOLay.Value > 0) d.SetDATACONTRATO(FDATACONTRATOLay);
  if (FNRCONTRATOLay != "#") d.SetNRCONTRATO(FNRCONTRATOLay);
  if (FDATADISTRATOLay.Value > 0) d.SetDATADISTRATO(FDATADISTRATOLay);
  if (FINFCOMPLEMENTARLay != "#") d.SetINFCOMPLEMENTAR(FINFCOMPLEMENTARLay);
  if (FVLRINCIALVENDALay > cOperNaoInformado) d.SetVLRINCIALVENDA(FVLRINCIALVENDALay);
  if (FVLRPARCELALay > cOperNaoInformado) d.SetVLRPARCELA(FVLRPARCELALay);
  if (FVLRCOMISSAOLay > cOperNaoInformado) d.SetVLRCOMISSAO(FVLRCOMISSAOLay);
  if (FQTDPARCELASLay != -1) d.SetQTDPARCELAS(FQTDPARCELASLay);
  d.SetTIPOCONTABILIZACAO(FTipoContabilizacaoLay);
  // A stored operation keeps its inclusion and last-change dates.
  if (!FExisteLancamentoLay) {
    // One reading of the clock serves both columns, so the inclusion and last-change times of a
    // new row are equal.
    const TDateTime wAgora = Now();
    d.SetDATAINCLUSAO(Date());
    d.SetHORAINCLUSAO(wAgora);
    d.SetDATALAN(Date());
    d.SetHORALAN(wAgora);
  }
  if (FCODTIPOLay >= 0) {
    d.SetCODTIPO(FCODTIPOLay);
    d.SetTIPOLANINCLU(FCODTIPOLay);
  }
  if (FSCPLay != -1) d.SetCODSCP(FSCPLay);
  d.FN("BDDISTRATOVLRENTRADA").SetAsString(FDistratoVlrEntrada ? "TRUE" : "FALSE");
  d.Post();
  // Comes after Post because the method reads its values back from the row under the manager's
  // cursor.
  AplicaPlanoCCAuto();
  return true;
}

void TImportacaoLancamentoOperImobiliaria::AplicaPlanoCCAuto() {
  // The cost-centre step is optional: when the plan, the movement importer or the provision's
  // dataset is absent, the row simply stays as posted.
  if (!FDao || !FImportacaoMovCC || !FDAOPlanoAcoesCCAuto || !FDao->GetCentrosCustoProvisao()) return;
  FImportacaoMovCC->SetOKA_EMP_TMOVCCMGR(FDao->GetCentrosCustoProvisao());
  TDadosNotaPlanoTrocaCC n;
  n.Inicializa();
  n.EditEmpresa = FDao->CampoTexto("BDCODEMP");
  n.Empresa = FDao->CampoInteiro("BDCODEMP");
  // The contract's month, YYYYMM (0 without a contract date).
  const TDateTime wData = FDao->CampoData("BDDATACONTRATO");
  n.Referencia = wData.Value > 0 ? DateToRef(wData) : 0;
  n.Chave = FDao->CampoInteiro("BDCHAVE");
  n.Terceiro = FDao->CampoInteiro("BDCODTER");
  n.CNPJTerceiro = FDao->CampoTexto("BDCGCTER");
  n.TipoOperacaoImobiliaria = FDao->CampoInteiro("BDTIPOOPERIMOB");
  // The operation's lines are those of its provision (the payments have a movement of their own).
  n.Movimento = tmOperImobProvisao;
  // The plan works on the initial sale value, not on the instalment or the commission.
  n.ValorContabil = FDao->CampoMoeda("BDVLRINCIALVENDA");
  FDAOPlanoAcoesCCAuto->AplicaPlanoCCImportacoes(n, FImportacaoMovCC, false, true);
}

// ---- the file import of operations ------------------------------------------------------------
TImportacaoLancamentoOperImobiliariaMGR::~TImportacaoLancamentoOperImobiliariaMGR() = default;

TImportacaoLancamentoOperImobiliariaMGR* TImportacaoLancamentoOperImobiliariaMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoLancamentoOperImobiliariaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* TImportacaoLancamentoOperImobiliariaMGR::GetOperacoes() const {
  // The cast holds because CriaDAONodos of this class puts exactly this type in FDAO; before that
  // the result is null.
  return static_cast<TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR*>(FDAO);
}

void TImportacaoLancamentoOperImobiliariaMGR::CriaDAONodos() {
  FDescricaoImportacao = "lançamento de operações imobiliárias";
  // Goes before the base call, which deletes the manager this object still points to.
  FImpEmpreendimento.reset();
  TImportacaoEmpreendimentoPadraoMGR::CriaDAONodos();
  auto* wMgr = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(this, false, true);
  wMgr->SetCODTIPOIMPORTACAOLAY(140);
  wMgr->SetImportacaoLay(true);
  FDAO = wMgr;
  FImpEmpreendimento = std::make_unique<TImportacaoLancamentoOperImobiliaria>();
  // Must precede Inicializa, which takes its connection from this manager.
  FImpEmpreendimento->SetDaoLancamentoOperImobiliaria(wMgr);
  FImpEmpreendimento->Inicializa(this);
}

// Reads the typed fields, finds development and unit, checks the contract date, fills the record,
// looks for a stored operation and only then stages the row. A return before SetRegistro therefore
// leaves no row for the line.
void TImportacaoLancamentoOperImobiliariaMGR::PreencheRegistro(int prChaveSeq) {
  TImportacaoLancamentoOperImobiliaria& r = *FImpEmpreendimento;
  const std::string wPrefixo = "Lançamento de operações imobiliárias contrato \"" + GetStrArray(5) + "\"";
  r.InicializaVariaveis();
  r.SetCODEMPLay(FCodEmp);
  // The line's number is a provisional key; that of a stored operation replaces it further down.
  r.SetCHAVELay(prChaveSeq);
  // The values first: a field that is not what its position holds refuses the line.
  const int wTipo = GetIntArray(4);
  const TDateTime wContrato = GetDateArray(6);
  const TDateTime wDistrato = GetDateArray(7);
  const Currency wVenda = GetCurrArray(11);
  const int wParcelas = GetIntArray(14);
  const Currency wParcela = GetCurrArray(15);
  const Currency wComissao = GetCurrArray(16);
  const int wSCP = GetIntArray(20);
  // Asked once all eight fields are read, so a line with two bad ones gets both errors listed.
  if (GetLinhaComErro()) return;
  const TDadosEmpre* e = EmpreendimentoDaLinha(wPrefixo);
  if (!e) return;
  r.SetCODEMPREENDIMENTOLay(e->FCodigo);
  r.SetNOMEMPREENDIMENTO(e->FNome);
  const TDadosUnidImob* u = UnidadeDaLinha(wPrefixo, *e);
  if (!u) return;
  r.SetCODIGOUNIIMOBLay(u->FCodigo);
  r.SetNOMEUNIDIMOB(u->FNome);
  // Both ends of the period are accepted. The first test catches a missing date, read as -1, and
  // the message then shows "#".
  if (!(wContrato.Value > 0) || wContrato < FDataIni || FDataFim < wContrato) {
    const std::string wData = wContrato.Value > 0 ? FormatDateTime("dd/mm/yyyy", wContrato) : GetStrArray(6);
    return Recusa(wPrefixo, " - Data do contrato \"" + wData + "\" fora do filtro informado!");
  }
  r.SetTIPOOPERIMOBLay(wTipo);
  r.SetNRCONTRATOLay(GetStrArray(5));
  r.SetDATACONTRATOLay(wContrato);
  r.SetDATADISTRATOLay(wDistrato);
  // A participant not registered leaves the operation without one (the look-up's attention stays).
  int wCodTer = 0;
  // An empty field skips the look-up, which would otherwise list "#" as an invalid number.
  if (const TDadosTerceiro* t = GetStrArray(9) != "#" ? GetTerceiro(GetStrArray(9)) : nullptr) {
    wCodTer = t->FCodigo;
    r.SetCODTERLay(t->FCodigo);
    r.SetNomeTer(t->FNome);
    r.SetCNPJTer(t->FCNPJ);
  }
  r.SetINFCOMPLEMENTARLay(GetStrArray(10));
  // GetCurrArray gives 0 for an empty field too, so the text decides: "0" stages 0, while an empty
  // field keeps the marker and leaves the column empty. The instalment and commission below follow
  // the same rule.
  if (GetStrArray(11) != "#") r.SetVLRINCIALVENDALay(wVenda);
  if (wParcelas >= 0) r.SetQTDPARCELASLay(wParcelas);
  if (GetStrArray(15) != "#") r.SetVLRPARCELALay(wParcela);
  if (GetStrArray(16) != "#") r.SetVLRCOMISSAOLay(wComissao);
  if (wSCP >= 0) r.SetSCPLay(wSCP);
  // The flag also needs a cancellation date: "Sim" without one gives false.
  r.SetDistratoVlrEntrada(wDistrato.Value > 0 && AnsiUpperCase(GetStrArray(21)).find('S') != std::string::npos);
  r.SetCODTIPOLay(140);
  // The same operation stored by an earlier import or typed: its values are updated.
  if (const int wGuardada = GetOperacoes()->GetChaveDuplicada(FCodEmp, e->FCodigo, u->FCodigo, wContrato,
                                                              GetStrArray(5) == "#" ? "" : GetStrArray(5), wCodTer);
      wGuardada > 0) {
    // From here the row stands for the stored operation, so SetRegistro fills BDEDITCHAVE and
    // leaves the inclusion and last-change dates alone.
    r.SetCHAVELay(wGuardada);
    r.SetExisteLancamentoLay(true);
  }
  // Comes last because it copies whatever the setters hold at this moment.
  r.SetRegistro();
}

}  // namespace escrita
