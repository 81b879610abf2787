#include "export/dfc/uExportacaoDFCDBMGR.h"

#include <memory>
#include <ostream>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoDFCDBMGR_ {

// Text left-justified, blank-filled and cut to prTamanho.
std::string Esquerda(const std::string& prTexto, size_t prTamanho, char prPreenche = ' ') {
  std::string w = prTexto.substr(0, prTamanho);
  return w + std::string(prTamanho - w.size(), prPreenche);
}

// Digits right-justified, zero-filled and cut to prTamanho (its last digits kept).
std::string Direita(const std::string& prDigitos, size_t prTamanho) {
  if (prDigitos.size() >= prTamanho) return prDigitos.substr(prDigitos.size() - prTamanho);
  return std::string(prTamanho - prDigitos.size(), '0') + prDigitos;
}

}  // namespace uExportacaoDFCDBMGR_

using namespace uExportacaoDFCDBMGR_;

TExportacaoDFCDBMGR::~TExportacaoDFCDBMGR() {
  SetCODCONFDFC(nullptr);
  SetTIPODFC(nullptr);
}

TExportacaoDFCDBMGR* TExportacaoDFCDBMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDFCDBMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoDFCDBMGR::Inicializa() {
  const bool w = TExportacao_padrao_Formulas_DBMGR::Inicializa();
  SetCODCONFDFC(nullptr);
  SetTIPODFC(nullptr);
  FEmpPendente = 0;
  return w;
}

void TExportacaoDFCDBMGR::SetCODCONFDFC(TEdit_Codigo_Search_KVT* prEdit) { TrocaReferencia(this, FCODCONFDFC, prEdit); }
void TExportacaoDFCDBMGR::SetTIPODFC(TComboBox* prCombo) { TrocaReferencia(this, FTIPODFC, prCombo); }

void TExportacaoDFCDBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TExportacao_padrao_Formulas_DBMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FCODCONFDFC) FCODCONFDFC = nullptr;
  if (prComponent == FTIPODFC) FTIPODFC = nullptr;
}

void TExportacaoDFCDBMGR::OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere) {
  prTabela = "TEMPRESAS";
  TSQLMGR* s = GetDaoSelect();
  prCondicaoWhere = "x1.BDCODEMP = " + IntToStr(s->Eof() ? FEmpAtu : s->FN("BDCODEMP").AsInteger());
}

void TExportacaoDFCDBMGR::CriaCdsExportacao() {
  delete FDataSetDados;
  FDataSetDados = new TClientDataSet(this);
  FDataSetDados->AddFieldDef("bdCODEMP", ftInteger);
  FDataSetDados->AddFieldDef("BDCODCONFDFC", ftInteger);
  FDataSetDados->AddFieldDef("BDCODQDFC", ftInteger);
  FDataSetDados->AddFieldDef("BDNUMITEM", ftInteger);
  FDataSetDados->AddFieldDef("BDNUMCAMPODFC", ftInteger);
  FDataSetDados->AddFieldDef("BDDESCFORMDFC", ftString, 80);
  FDataSetDados->AddFieldDef("BDFORMULADFC", ftString, 10000);
  FDataSetDados->AddFieldDef("BDVALOR", ftCurrency);
  FDataSetDados->AddFieldDef("BDDESCQUADRO", ftString, 200);
  FDataSetDados->CreateDataSet();
  FDataSetDados->SetIndexFieldNames("bdCODEMP;BDCODCONFDFC;BDCODQDFC;BDNUMITEM");
}

void TExportacaoDFCDBMGR::CriaCdsRelatorio() {
  delete FDataSetQ17;
  FDataSetQ17 = new TClientDataSet(this);
  for (const char* c : {"bdCODEMP", "BDCODCONFDFC", "BDCODQDFC"}) FDataSetQ17->AddFieldDef(c, ftInteger);
  FDataSetQ17->AddFieldDef("BDDESCQ", ftString, 200);
  for (const char* c : {"VALOR", "BASE", "ISENTA", "OUTRAS"}) {
    FDataSetQ17->AddFieldDef(std::string("BDNUM") + c, ftInteger);
    FDataSetQ17->AddFieldDef(std::string("BD") + c, ftString, 50);
  }
  FDataSetQ17->CreateDataSet();
  FDataSetQ17->SetIndexFieldNames("bdCODEMP;BDCODCONFDFC;BDCODQDFC");
}

void TExportacaoDFCDBMGR::SetDadosIniciais() {
  TExportacao_padrao_Formulas_DBMGR::SetDadosIniciais();
  CriaCdsExportacao();
  if (!FParser) FParser = new TParserYK(this);
  FEmpPendente = 0;
}

void TExportacaoDFCDBMGR::SetDadosPorEmpresa() {
  TExportacao_padrao_Formulas_DBMGR::SetDadosPorEmpresa();
  // Each company's months are its own: the previous company's file is written before this one's
  // plan is loaded.
  GravaArquivoEmpresa();
  TSQLMGR* wSel = GetDaoSelect();
  FEmpPendente = FEmpAtu;
  FIEPendente = wSel->FN("BDIEEMP").AsString();
  FCNPJPendente = wSel->FN("BDCNPJEMP").AsString();
  FContadorPendente = wSel->FN("BDCODCONTYK").AsInteger();
  const int wPlano = FCODCONFDFC && FCODCONFDFC->GetCodigo() > 0 ? FCODCONFDFC->GetCodigo()
                                                                 : wSel->FN("BDCODCONFDFC").AsInteger();
  if (wPlano <= 0) return;
  TTextoSQL w("select ");
  w << FEmpAtu << " bdcodemp, form.*, q.bddescqdfc from OKA_BASE_TCONFDFCFORM form "
                  " left outer join OKA_BASE_TCONFDFCQ q on (q.bdCODQDFC = form.bdcodqdfc) "
                  " where form.BDCODCONFDFC = "
    << wPlano;
  if (!FParser->FDAOFormulas) FParser->FDAOFormulas = TSQLMGR::CreateMgr(FParser);
  TSQLMGR* f = FParser->FDAOFormulas;
  f->CommandText(w.Texto());
  FParser->SetCampoFormulaConfig("BDFORMULADFC", "BDNUMCAMPODFC", "BDCODQDFC", "OKA_BASE_TCONFDFCQ", false);
  for (f->First(); !f->Eof(); f->Next()) {
    FDataSetDados->Append();
    FDataSetDados->SetValue("bdCODEMP", FEmpAtu);
    FDataSetDados->SetValue("BDCODCONFDFC", f->FN("BDCODCONFDFC").AsInteger());
    FDataSetDados->SetValue("BDCODQDFC", f->FN("BDCODQDFC").AsInteger());
    FDataSetDados->SetValue("BDNUMITEM", f->FN("BDNUMITEM").AsInteger());
    FDataSetDados->SetValue("BDNUMCAMPODFC", f->FN("BDNUMCAMPODFC").AsInteger());
    FDataSetDados->SetValue("BDDESCFORMDFC", f->FN("BDDESCFORMDFC").AsString());
    FDataSetDados->SetValue("BDFORMULADFC", f->FN("BDFORMULADFC").AsString());
    FDataSetDados->SetValue("BDVALOR", Currency(0));
    FDataSetDados->SetValue("BDDESCQUADRO", f->FN("bddescqdfc").AsString());
    FDataSetDados->Post();
  }
}

void TExportacaoDFCDBMGR::SetExportaEmpresaReferenciaAtual() {
  TExportacao_padrao_Formulas_DBMGR::SetExportaEmpresaReferenciaAtual();
  const std::string wIni = GetDataIni() ? GetDataIni()->GetData_DiaMesAno() : std::string();
  const std::string wFim = GetDataFim() ? GetDataFim()->GetData_DiaMesAno() : std::string();
  const std::string wEmpresas = FCodEmp ? FCodEmp->GetSQLMultiSelectString("bdcodemp").Texto() : std::string();
  for (FDataSetDados->First(); !FDataSetDados->Eof(); FDataSetDados->Next()) {
    if (FDataSetDados->AsInteger("bdCODEMP") != FEmpAtu) continue;
    const Variant v = FParser->Execute(FDataSetDados->AsString("BDFORMULADFC"), FEmpAtu, IntToStr(RefAtu), wIni, wFim,
                                       6, wEmpresas, "");
    FDataSetDados->Edit();
    FDataSetDados->SetValue("BDVALOR", FDataSetDados->AsCurrency("BDVALOR") + (v.IsNull() ? Currency(0) : v.AsCurrency()));
    FDataSetDados->Post();
  }
}

void TExportacaoDFCDBMGR::ExecutaDepois() {
  TExportacao_padrao_Formulas_DBMGR::ExecutaDepois();
  GravaArquivoEmpresa();
}

std::vector<std::string> TExportacaoDFCDBMGR::LinhasArquivo(int prCodEmp) {
  std::vector<std::string> wItens;
  for (FDataSetDados->First(); !FDataSetDados->Eof(); FDataSetDados->Next()) {
    if (FDataSetDados->AsInteger("bdCODEMP") != prCodEmp) continue;
    const Currency v = FDataSetDados->AsCurrency("BDVALOR");
    const int wQuadro = FDataSetDados->AsInteger("BDCODQDFC");
    if (RoundCurrency(v, 0).IsZero() || wQuadro == 58) continue;
    const std::string wItem = IntToStr(FDataSetDados->AsInteger("BDNUMITEM"));
    const std::string wItem4 = wQuadro == 56 ? Direita(wItem, 4) : Esquerda(wItem, 4, '0');
    const Currency wAbs = v < Currency(0) ? Currency(0) - v : v;
    wItens.push_back("2" + wItem4 + Direita(IntToStr(wAbs.Raw() / Currency::cScale), 15));
  }
  const int wAno = GetDataIni() ? GetDataIni()->GetData_Ano() : 0;
  const std::string wTipo = FTIPODFC ? Copy(FTIPODFC->Text(), 1, 2) : std::string();
  // The accountant's CRC digits (blank when the company has none).
  std::string wCRC;
  if (FContadorPendente > 0) {
    TTextoSQL c("select BDCRCCONT from TCONTADOR_PADRAO where BDCODCONT = ");
    c << FContadorPendente;
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(c.Texto());
    if (!q->IsEmpty()) wCRC = TString_KVT::GetRetornaSoNumeros(q->FN("BDCRCCONT").AsString());
  }
  std::vector<std::string> w;
  w.push_back("1" + wTipo + TString_KVT::GetTiraTodosSinais(FIEPendente) + TString_KVT::GetTiraTodosSinais(FCNPJPendente) +
              Direita(IntToStr(wAno), 4) + "00" + "F" + Esquerda(wCRC, 15) + "8" + std::string(59, ' ') +
              Direita(IntToStr(static_cast<int>(wItens.size())), 3));
  w.insert(w.end(), wItens.begin(), wItens.end());
  return w;
}

void TExportacaoDFCDBMGR::GravaArquivoEmpresa() {
  if (FEmpPendente <= 0) return;
  const int wEmp = FEmpPendente;
  FEmpPendente = 0;
  if (FIsRelatorio) return;
  const std::vector<std::string> wLinhas = LinhasArquivo(wEmp);
  const int wAno = GetDataIni() ? GetDataIni()->GetData_Ano() : 0;
  const std::string wNome = CaminhoDestino("DFC_" + TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda(IntToStr(wEmp), 6, '0') +
                                           "_" + IntToStr(wAno) + ".TXT");
  bool wGravou = false;
  try {
    wGravou = SalvarArquivoPorPartes(wNome, [&wLinhas](std::ostream& o) {
      for (const std::string& l : wLinhas) o << l << "\r\n";
    });
  } catch (const std::exception& e) {
    throw EFCreateError(e.what());
  }
  if (!wGravou) throw EFCreateError("Pasta de destino não encontrada: " + wNome);
  RegistraArquivo(wNome);
}

void TExportacaoDFCDBMGR::PreencheDataSetRel() {
  if (!FDataSetDados || !FDataSetQ17) return;
  bool wTem = false;
  for (FDataSetDados->First(); !FDataSetDados->Eof(); FDataSetDados->Next()) {
    const int q = FDataSetDados->AsInteger("BDCODQDFC");
    if (q < 2 || q > 48) continue;
    const int wCampo = FDataSetDados->AsInteger("BDNUMCAMPODFC");
    const int wItem = FDataSetDados->AsInteger("BDNUMITEM");
    const std::string wValor = IntToStr(FDataSetDados->AsCurrency("BDVALOR").Raw() / Currency::cScale);
    if (wCampo == 1) {
      FDataSetQ17->Append();
      FDataSetQ17->SetValue("bdCODEMP", FDataSetDados->AsInteger("bdCODEMP"));
      FDataSetQ17->SetValue("BDCODCONFDFC", FDataSetDados->AsInteger("BDCODCONFDFC"));
      FDataSetQ17->SetValue("BDCODQDFC", q);
      FDataSetQ17->SetValue("BDDESCQ", FDataSetDados->AsString("BDDESCQUADRO"));
      FDataSetQ17->SetValue("BDNUMVALOR", wItem);
      FDataSetQ17->SetValue("BDVALOR", wValor);
      FDataSetQ17->Post();
      wTem = true;
      continue;
    }
    if (!wTem) continue;
    // The other fields complete the row appended last.
    FDataSetQ17->Last();
    FDataSetQ17->Edit();
    if (wCampo == 2) {
      FDataSetQ17->SetValue("BDNUMBASE", wItem);
      FDataSetQ17->SetValue("BDBASE", wValor);
    } else if (wCampo == 3) {
      FDataSetQ17->SetValue("BDNUMISENTA", wItem);
      FDataSetQ17->SetValue("BDISENTA", wValor);
    } else if (wCampo == 4) {
      FDataSetQ17->SetValue("BDNUMOUTRAS", wItem);
      FDataSetQ17->SetValue("BDOUTRAS", wValor);
    }
    FDataSetQ17->Post();
  }
}

}  // namespace escrita
