#include "import/nfse/uImportacaoNFSeComplementos.h"

#include <algorithm>

#include "core/uUtil_YK.h"
#include "core/uYKTypesInfo.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERDSFNET.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERINDISS_DSF.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERTHEMA.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVTALON.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/nfse/parsers/uObjNFSeImport_Opcoes.h"
#include "platform/enlace/uEnlaceTypes.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSeComplementos_ {

// The parser of a layout by its class name, owned by the manager (nullptr when no reader of that
// name is registered).
TObjNFSeImport* ParserDoLeiaute(TImportacaoNFSeMGR& prMgr, const char* prClasse, bool prManterNumeros) {
  TObjNFSeImport* p = CriaObjNFSeImport(prClasse, &prMgr);
  if (!p) return nullptr;
  if (prManterNumeros) p->SetManterNRDocOriginal(true);
  prMgr.SetObjNFSeImport(p);
  return p;
}

TSQLMGR* Registro(TComponent* prOwner, const char* prSQL) {
  TSQLMGR* w = TSQLMGR::CreateMgr(prOwner);
  w->CommandText(prSQL, eaOpen);
  return w;
}

// The key column of the row of a code table whose file code (BDCODEXP) is prCodigo; Null when none.
Variant ChaveDoCodigo(TSQLMGR* prTabela, const char* prChave, const std::string& prCodigo) {
  if (!prTabela || Trim(prCodigo).empty()) return Variant();
  for (prTabela->First(); !prTabela->Eof(); prTabela->Next())
    if (Trim(prTabela->CampoTexto("BDCODEXP")) == Trim(prCodigo)) return Variant(prTabela->CampoInteiro(prChave));
  return Variant();
}

}  // namespace uImportacaoNFSeComplementos_

using namespace uImportacaoNFSeComplementos_;

std::string MensagemLeiauteSemLeitor(bool prCaptura, const std::string& prArquivo) {
  if (prCaptura) return "Leitura deste leiaute de NFS-e ainda não disponível: documento não importado.";
  return "Leitura deste leiaute de NFS-e ainda não disponível: o arquivo " + prArquivo + " não foi importado.";
}

// ---- Thema

TImportacaoNFSeThemaDBMgr::~TImportacaoNFSeThemaDBMgr() { FDtEmissaoPela = nullptr; }

TImportacaoNFSeThemaDBMgr* TImportacaoNFSeThemaDBMgr::CreateMgr(TComponent* prOwner) {
  auto* m = CriaDAO<TImportacaoNFSeThemaDBMgr>(prOwner);
  m->FSemLeitor = ParserDoLeiaute(*m, "TObjNFSEImport_Thema", true) == nullptr;
  return m;
}

bool TImportacaoNFSeThemaDBMgr::Inicializa() {
  FDtEmissaoPela = nullptr;
  return TImportacaoNFSeMGR::Inicializa();
}

void TImportacaoNFSeThemaDBMgr::ValidaArquivo(const std::string& prArquivo) {
  FRegistroOK = !FSemLeitor;
  if (FSemLeitor) AddErroRecusa(MensagemLeiauteSemLeitor(FTipoImportacaoAutomatica == tiaPulvo, prArquivo));
}

std::string TImportacaoNFSeThemaDBMgr::GetCodNatOPLeiauteProprio(TImportacaoLancamentoServico& /*prCabecalho*/) {
  return FCODNATOPSER;
}

void TImportacaoNFSeThemaDBMgr::CriaDAONodosISS() {
  TImportacaoNFSeMGR::CriaDAONodosISS();
  delete FDadosISSThema;
  FDadosISSThema = TOKA_EMP_TMOVSERTHEMAMGR::CreateMgr(this, true, true);
  if (auto* p = dynamic_cast<TObjNFSEImport_Thema*>(GetObjNFSeImport()))
    p->SetTagDataNF(std::to_string(FDtEmissaoPela ? std::max(0, FDtEmissaoPela->ItemIndex()) : 0));
}

void TImportacaoNFSeThemaDBMgr::SetAggregatesISS() {
  TImportacaoNFSeMGR::SetAggregatesISS();
  if (FDadosISSThema && FDAOLancServ) FDAOLancServ->AddAggregateDAO(FDadosISSThema);
}

void TImportacaoNFSeThemaDBMgr::SetDadosISS() {
  TImportacaoNFSeMGR::SetDadosISS();
  if (!FDadosISSThema || FChaveUltimoLanc <= 0) return;
  TOKA_EMP_TMOVSERTHEMAMGR& T = *FDadosISSThema;
  if (T.SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveUltimoLanc)}))
    T.Edit();
  else
    T.Append();
  T.SetCODEMP(FCodEmp);
  T.SetCHAVE(FChaveUltimoLanc);
  T.SetCODDOC(Variant(1));
  T.Post();
}

// ---- Florianópolis

TImportNFSeFlorianopolis::~TImportNFSeFlorianopolis() = default;

TImportNFSeFlorianopolis* TImportNFSeFlorianopolis::CreateMgr(TComponent* prOwner) {
  auto* m = CriaDAO<TImportNFSeFlorianopolis>(prOwner);
  m->FSemLeitor = ParserDoLeiaute(*m, "TObjNFSeImport_ISSFloripa", false) == nullptr;
  m->FOKA_EMP_TMOVSERINDISS = TOKA_EMP_TMOVSERINDISSMGR::CreateMgr(m, true, true);
  m->FOKA_BASE_TCST = Registro(m, "select * from OKA_BASE_TCST");
  m->FOKA_BASE_TCFPS = Registro(m, "select * from OKA_BASE_TCFPS");
  return m;
}

bool TImportNFSeFlorianopolis::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  FChaveAnt = 0;
  return true;
}

void TImportNFSeFlorianopolis::ValidaArquivo(const std::string& prArquivo) {
  if (!FSemLeitor) {
    TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
    return;
  }
  FRegistroOK = false;
  AddErroRecusa(MensagemLeiauteSemLeitor(FTipoImportacaoAutomatica == tiaPulvo, prArquivo));
}

std::string TImportNFSeFlorianopolis::CodigoCFPS(const std::string& prCFPS) {
  const std::string w = Trim(prCFPS);
  if (w.empty()) return {};
  return w.substr(0, 1) + "." + (w.size() > 1 ? w.substr(1, 4) : std::string());
}

Variant TImportNFSeFlorianopolis::IdRegistro(TSQLMGR* prRegistro, const char* prCampo, const std::string& prCodigo) {
  const std::string w = Trim(prCodigo);
  if (!prRegistro || w.empty()) return Variant();
  // The registry may keep the code as its text ("1.234") or as its number (1234).
  const std::string wDigitos = SoNumeros(w);
  for (prRegistro->First(); !prRegistro->Eof(); prRegistro->Next()) {
    const std::string c = Trim(prRegistro->CampoTexto(prCampo));
    if (c.empty()) continue;
    if (c == w || (!wDigitos.empty() && ApenasDigitos(c) && StrToInt64Def(c, -1) == StrToInt64Def(wDigitos.substr(0, 18), -2)))
      return Variant(prRegistro->CampoInteiro("BDID"));
  }
  return Variant();
}

void TImportNFSeFlorianopolis::SetDadosISS() {
  TImportacaoNFSeMGR::SetDadosISS();
  if (!FOKA_EMP_TMOVSERINDISS || FChaveUltimoLanc <= 0 || FChaveUltimoLanc == FChaveAnt) return;
  TOKA_EMP_TMOVSERINDISSMGR& D = *FOKA_EMP_TMOVSERINDISS;
  D.Append();
  D.SetCODEMP(FCodEmp);
  D.SetCHAVE(FChaveUltimoLanc);
  const Variant wCST = IdRegistro(FOKA_BASE_TCST, "BDCODCST", FNFSe.wCST);
  if (!wCST.IsNull()) D.SetIDCST(wCST);
  const Variant wCFPS = IdRegistro(FOKA_BASE_TCFPS, "BDCODCFPS", CodigoCFPS(FNFSe.wCFPS));
  if (!wCFPS.IsNull()) D.SetIDCFPS(wCFPS);
  D.SetINDICADORISS(FIndicadorISS);
  D.Post();
  FChaveAnt = FChaveUltimoLanc;
}

void TImportNFSeFlorianopolis::SetDadosEspecificosLayoutNFSe(TNF_SERV& prNota) {
  TImportacaoNFSeMGR::SetDadosEspecificosLayoutNFSe(prNota);
  FNFSe = prNota;
  // The company's authorised booklet of the note (company, last number, species, series).
  if (!FTalonario || !FImportacaoLancSer) return;
  TImportacaoLancamentoServico& H = *FImportacaoLancSer;
  const std::string wNumero = Trim(H.GetNumDocFimLay().IsNull() ? std::string() : H.GetNumDocFimLay().AsString());
  if (wNumero.empty() || wNumero.size() > 15 || !ApenasDigitos(wNumero)) return;
  if (FTalonario->GetTalonario(FCodEmp, wNumero, H.GetEspecieLay(), H.GetSerieLay()))
    H.SetCHAVETALONLAY(FTalonario->GetCHAVE());
}

void TImportNFSeFlorianopolis::SetDadosEspecificosLayoutNFSeItens(TNF_SERV& prNota) {
  TImportacaoNFSeMGR::SetDadosEspecificosLayoutNFSeItens(prNota);
  if (FImportacaoLancSerItens) FImportacaoLancSerItens->SetIDCNAELay(prNota.wCodAtv);
}

void TImportNFSeFlorianopolis::SetParticipanteCompartilhadoAux(bool& prValido, std::string& prDocumento,
                                                               TListaPessoasNFSe& prPessoas, int prIndice) {
  TImportacaoNFSeMGR::SetParticipanteCompartilhadoAux(prValido, prDocumento, prPessoas, prIndice);
  if (prValido || prIndice < 0 || prIndice >= prPessoas.Count() || !FDAOLancServ) return;
  const std::string wPais = Trim(prPessoas.Item(prIndice).bdPAIS);
  if (wPais.empty() || wPais.size() > 9 || !ApenasDigitos(wPais)) return;
  const auto r = ConsultaDaCorrida(FDAOLancServ->Conexao(), "select first 1 BDCODPAIS from TPAIS where BDCODSPED = ?",
                                   {Variant(StrToIntDef(wPais, 0))});
  if (r.empty() || r[0][0].IsNull() || r[0][0].AsInt64Def() == 30) return;
  prValido = true;
  prDocumento.clear();
}

void TImportNFSeFlorianopolis::CriaDAONodosISS() {
  TImportacaoNFSeMGR::CriaDAONodosISS();
  delete FTalonario;
  FTalonario = TOKA_EMP_TMOVTALONSERMGR::CreateMgr(this, false);
}

void TImportNFSeFlorianopolis::SetAggregatesISS() {
  TImportacaoNFSeMGR::SetAggregatesISS();
  if (FOKA_EMP_TMOVSERINDISS && FDAOLancServ) FDAOLancServ->AddAggregateDAO(FOKA_EMP_TMOVSERINDISS);
}

TfrmDadosFlorianopolis::TfrmDadosFlorianopolis(TComponent* prOwner) : TFrame(prOwner) {
  SetWidth(550);
  SetHeight(22);
  lbIndicadorISS = new TLabel(this);
  lbIndicadorISS->SetName("lbIndicadorISS");
  lbIndicadorISS->SetParent(this);
  lbIndicadorISS->SetCaption("Indicador:");
  lbIndicadorISS->SetLeft(82);
  lbIndicadorISS->SetTop(5);
  cbIndicadorISS = new TComboBox(this);
  cbIndicadorISS->SetName("cbIndicadorISS");
  cbIndicadorISS->SetParent(this);
  cbIndicadorISS->SetBounds(132, 0, 145, cbIndicadorISS->Height());
  TPreencheCombosYK::combo(cbIndicadorISS, TypeInfo<enlace::TTipoIndicadorISSFlorianopolis>());
}

// ---- DSF

TImportacaoNFSeDSFNETDBMgr::~TImportacaoNFSeDSFNETDBMgr() = default;

TImportacaoNFSeDSFNETDBMgr* TImportacaoNFSeDSFNETDBMgr::CreateMgr(TComponent* prOwner) {
  auto* m = CriaDAO<TImportacaoNFSeDSFNETDBMgr>(prOwner);
  m->FSemLeitor = ParserDoLeiaute(*m, "TObjNFSeImport_DSFNET", false) == nullptr;
  m->FTabTribCam = Registro(m, "Select * from OKA_BASE_TTABTRIBCAM");
  m->FTabOpeCam = Registro(m, "Select * from OKA_BASE_TTABOPECAM");
  return m;
}

bool TImportacaoNFSeDSFNETDBMgr::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  return true;
}

int TImportacaoNFSeDSFNETDBMgr::TipoRecolhimento(const std::string& prTexto) {
  return UpperCase(Trim(prTexto)) == "A" ? 0 : 1;
}

void TImportacaoNFSeDSFNETDBMgr::ValidaArquivo(const std::string& prArquivo) {
  FRegistroOK = !FSemLeitor;
  if (FSemLeitor) AddErroRecusa(MensagemLeiauteSemLeitor(FTipoImportacaoAutomatica == tiaPulvo, prArquivo));
}

void TImportacaoNFSeDSFNETDBMgr::SetDadosEspecificosLayoutNFSe(TNF_SERV& prNota) {
  TImportacaoNFSeMGR::SetDadosEspecificosLayoutNFSe(prNota);
  FOperacaoNF = prNota.wOperacaoNF;
  FTributacao = prNota.wTributacaoNF2;
  FTipoRecolhimento = prNota.wTipoRecolhimento;
}

void TImportacaoNFSeDSFNETDBMgr::InicializaObjNFSeImport() {
  TImportacaoNFSeMGR::InicializaObjNFSeImport();
  auto* p = dynamic_cast<TObjNFSeImport_DSFNET*>(GetObjNFSeImport());
  if (p && FDAOEmpresaSQL && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty())
    p->InscricaoMunicipal = FDAOEmpresaSQL->CampoTexto("BDIMEMP");
}

void TImportacaoNFSeDSFNETDBMgr::CriaDAONodosISS() {
  TImportacaoNFSeMGR::CriaDAONodosISS();
  delete FISSDSFNet;
  FISSDSFNet = TOKA_EMP_TMOVSERDSFNETMGR::CreateMgr(this, true, true);
}

void TImportacaoNFSeDSFNETDBMgr::SetAggregatesISS() {
  TImportacaoNFSeMGR::SetAggregatesISS();
  if (FISSDSFNet && FDAOLancServ) FDAOLancServ->AddAggregateDAO(FISSDSFNet);
}

void TImportacaoNFSeDSFNETDBMgr::SetDadosISS() {
  TImportacaoNFSeMGR::SetDadosISS();
  if (!FISSDSFNet || FChaveUltimoLanc <= 0) return;
  TOKA_EMP_TMOVSERDSFNETMGR& D = *FISSDSFNet;
  // An entry that takes a second note of the run keeps the row its first note wrote.
  if (D.SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveUltimoLanc)})) return;
  D.Append();
  D.SetCODEMP(FCodEmp);
  D.SetCHAVE(FChaveUltimoLanc);
  const Variant wTrib = ChaveDoCodigo(FTabTribCam, "BDCODTRIBCAM", FTributacao);
  if (!wTrib.IsNull()) D.SetCODTRIBCAM(static_cast<int>(wTrib.AsInt64Def()));
  const Variant wOpe = ChaveDoCodigo(FTabOpeCam, "BDCODOPECAM", FOperacaoNF);
  if (!wOpe.IsNull()) D.SetCODOPECAM(static_cast<int>(wOpe.AsInt64Def()));
  D.SetTIPORECOLHE(TipoRecolhimento(FTipoRecolhimento));
  D.Post();
}

// ---- registration

void RegistraGerentesNFSeComplementos() {
  TClassRegistry::RegisterClass(TImportacaoNFSeThemaDBMgr::StaticClassName(), [](TComponent* o) -> TComponent* {
    return TImportacaoNFSeThemaDBMgr::CreateMgr(o);
  });
  TClassRegistry::RegisterClass(TImportNFSeFlorianopolis::StaticClassName(), [](TComponent* o) -> TComponent* {
    return TImportNFSeFlorianopolis::CreateMgr(o);
  });
  TClassRegistry::RegisterClass(TImportacaoNFSeDSFNETDBMgr::StaticClassName(), [](TComponent* o) -> TComponent* {
    return TImportacaoNFSeDSFNETDBMgr::CreateMgr(o);
  });
  RegisterComponentClass<TfrmDadosFlorianopolis>();
}

}  // namespace escrita
