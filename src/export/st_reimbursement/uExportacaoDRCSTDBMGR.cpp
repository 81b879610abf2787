#include "export/st_reimbursement/uExportacaoDRCSTDBMGR.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "export/st_reimbursement/uOKA_BASE_TEMPPARESTDBMGR.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/ExternalFile.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoDRCSTDBMGR_ {

int MesSeguinte(int prRef) { return prRef % 100 >= 12 ? (prRef / 100 + 1) * 100 + 1 : prRef + 1; }

// MMYYYY of a reference YYYYMM.
std::string MesAno(int prRef) { return PadLeft(IntToStr(prRef % 100), 2, '0') + IntToStr(prRef / 100); }

std::string Codigo6(int prEmp) { return PadLeft(IntToStr(prEmp), 6, '0'); }

struct TEmpresaExportada {
  int Codigo = 0;
  std::string Nome;
  std::string UF;
};

}  // namespace uExportacaoDRCSTDBMGR_

using namespace uExportacaoDRCSTDBMGR_;

TExportacaoDRCSTDBMGR::~TExportacaoDRCSTDBMGR() {
  SetFinalidade(nullptr);
  SetMotivoInventario(nullptr);
  SetDataInventario(nullptr);
  SetInconsistencias(nullptr);
}

TExportacaoDRCSTDBMGR* TExportacaoDRCSTDBMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDRCSTDBMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TExportacaoDRCSTDBMGR::Inicializa() {
  TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FConfiguracoesEstaduais = nullptr;
  FExternalFile = nullptr;
  return true;
}

void TExportacaoDRCSTDBMGR::SetFinalidade(TComboBox* p) { TrocaReferencia(this, FFinalidade, p); }
void TExportacaoDRCSTDBMGR::SetMotivoInventario(TComboBox* p) { TrocaReferencia(this, FMotivoInventario, p); }
void TExportacaoDRCSTDBMGR::SetDataInventario(TEdit_Date_Padrao_KVT* p) { TrocaReferencia(this, FDataInventario, p); }
void TExportacaoDRCSTDBMGR::SetInconsistencias(TInconsistencias_KVT* p) { TrocaReferencia(this, FInconsistencias, p); }

void TExportacaoDRCSTDBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FFinalidade) FFinalidade = nullptr;
  if (prComponent == FMotivoInventario) FMotivoInventario = nullptr;
  if (prComponent == FDataInventario) FDataInventario = nullptr;
  if (prComponent == FInconsistencias) FInconsistencias = nullptr;
  if (prComponent == FConfiguracoesEstaduais) FConfiguracoesEstaduais = nullptr;
  if (prComponent == FExternalFile) FExternalFile = nullptr;
}

std::string TExportacaoDRCSTDBMGR::NomeArquivo(const std::string& prPrefixo, int prEmpresa, int prReferencia) const {
  const int wRef = prReferencia > 0 ? prReferencia : (GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0);
  if (prPrefixo == "CAT42SP") return "CAT42SP_" + Codigo6(prEmpresa) + "_" + MesAno(wRef) + ".TXT";
  return prPrefixo + Codigo6(prEmpresa) + "_" + MesAno(wRef) + ".TXT";
}

std::string TExportacaoDRCSTDBMGR::DataInventario() const {
  if (FDataInventario && FDataInventario->GetData().Value > 0) return FormatDateTime("mm/dd/yyyy", FDataInventario->GetData());
  return "12/31/1899";
}

// ---- the procedures ------------------------------------------------------------------------------

void TExportacaoDRCSTDBMGR::LeLinhas(TStringListWriter& prLinhas, int prReferencia) {
  TTextoSQL w("SELECT BDLINHA FROM TEXPORTACAO_SPED WHERE BDID = ");
  w.Literal(FNomeArqTemp);
  if (prReferencia > 0) w << " AND BDREFERENCIA = " << prReferencia;
  w << " ORDER BY BDSEQ";
  FExternalFile->Exportar(w.Texto(), prLinhas);
}

void TExportacaoDRCSTDBMGR::ExportaDRCSTExternalFile(TStringListWriter& prLinhas) {
  if (FExternalFile->FExportado) return;
  TTextoSQL w("EXECUTE PROCEDURE SP_EXPORTA_DRCST(");
  w << FEmpAtu << ", ";
  w.Literal(FormatDateTime("mm/dd/yyyy", GetDataIni()->GetData())) << ", ";
  w.Literal(FormatDateTime("mm/dd/yyyy", GetDataFim()->GetData())) << ", ";
  w.Literal(DataInventario()) << ", " << (FMotivoInventario ? FMotivoInventario->ItemIndex() : 0) << ", "
                              << (FFinalidade ? FFinalidade->ItemIndex() : 0) << ", ";
  w.Literal(FNomeArqTemp) << ")";
  FUltimaChamada = w.Texto();
  Conexao().ExecSQL(FUltimaChamada);
  LeLinhas(prLinhas, 0);
  GetInconsistenciasExternalFile();
  SetDeleteTableExportacao();
}

void TExportacaoDRCSTDBMGR::ExportaDRCSTSPExternalFile() {
  if (FExternalFile->FExportado) return;
  TTextoSQL w("EXECUTE PROCEDURE SP_EXPORTA_DRCSTSP(");
  w << FEmpAtu << ", " << GetDataIni()->GetData_AnoMesBD() << ", " << GetDataFim()->GetData_AnoMesBD() << ", "
    << (FFinalidade ? FFinalidade->ItemIndex() : 0) << ", ";
  w.Literal(FNomeArqTemp) << ")";
  FUltimaChamada = w.Texto();
  Conexao().ExecSQL(FUltimaChamada);
  GetInconsistenciasExternalFile();
}

void TExportacaoDRCSTDBMGR::ExportaADRCSTExternalFile(TStringListWriter& prLinhas) {
  if (FExternalFile->FExportado) return;
  if (!FConfiguracoesEstaduais) {
    FConfiguracoesEstaduais = TOKA_BASE_TEMPPARESTPRMGR::CreateMgr(this, false);
    RemoveAggregateDAO(FConfiguracoesEstaduais);
  }
  FConfiguracoesEstaduais->SetCompetencia(GetDataIni()->GetData_AnoMesBD());
  // The company's plan in its Paraná parameters, else the default plan.
  TTextoSQL p(
      "SELECT FIRST 1 PLANO.* FROM OKA_BASE_TPLACONFADRCST PLANO JOIN VW_OKA_BASE_TEMPPARESTPR V ON "
      "(V.BDCODPLANOCONFADRCST = PLANO.BDCODPLANOCONFADRCST) WHERE V.BDCODEMP = ");
  p << FEmpAtu << " AND V.BDREFEMP <= " << GetDataIni()->GetData_AnoMesBD() << " ORDER BY V.BDREFEMP DESC";
  FConfiguracoesEstaduais->CommandText(p.Texto());
  if (FConfiguracoesEstaduais->IsEmpty())
    FConfiguracoesEstaduais->CommandText(
        "SELECT FIRST 1 PLANO.* FROM OKA_BASE_TPLACONFADRCST PLANO WHERE PLANO.BDPLANOPADRAO = 'TRUE' ");
  auto wOpcao = [&](const char* prCampo) {
    if (FConfiguracoesEstaduais->IsEmpty()) return 0;
    const int v = FConfiguracoesEstaduais->FieldByName(prCampo).AsInteger();
    return v < 0 ? 0 : v;
  };
  TTextoSQL w("EXECUTE PROCEDURE SP_EXPORTA_ADRCST(");
  w << FEmpAtu << ", ";
  w.Literal(FormatDateTime("mm/dd/yyyy", GetDataIni()->GetData())) << ", ";
  w.Literal(FormatDateTime("mm/dd/yyyy", GetDataFim()->GetData())) << ", ";
  w.Literal(DataInventario()) << ", " << (FMotivoInventario ? FMotivoInventario->ItemIndex() : 0) << ", "
                              << (FFinalidade ? FFinalidade->ItemIndex() : 0) << ", ";
  w.Literal(FNomeArqTemp) << ", " << wOpcao("BDA11") << ", " << wOpcao("BDA12") << ", " << wOpcao("BDA13") << ", "
                          << wOpcao("BDA14") << ")";
  FUltimaChamada = w.Texto();
  Conexao().ExecSQL(FUltimaChamada);
  LeLinhas(prLinhas, 0);
  GetInconsistenciasExternalFile();
  SetDeleteTableExportacao();
}

void TExportacaoDRCSTDBMGR::GetInconsistenciasExternalFile() {
  TTextoSQL w(
      "SELECT I.BDREG, I.BDCODPROD, I.BDCODSAIDA, T.BDDESC FROM TEXPORTACAO_SPED_INCO I LEFT JOIN "
      "TINCONSISTENCIAS_SPED T ON (T.BDCODIGO = I.BDCODINCO) WHERE I.BDID = ");
  w.Literal(FNomeArqTemp) << " ORDER BY I.BDREG, I.BDORDEMINCO, I.BDSEQ";
  for (const auto& r : Conexao().ConsultaSQL(w.Texto())) {
    // Codes are written whole: a longer code is never cut.
    std::string m = "Registro " + Trim(r[0].AsStringDef());
    if (!r[1].IsNull()) m += ", Código produto único: " + r[1].AsStringDef();
    if (!r[2].IsNull() && !Trim(r[2].AsStringDef()).empty()) m += ", produto: " + Trim(r[2].AsStringDef());
    m += ": " + Trim(r[3].AsStringDef());
    if (FInconsistencias) FInconsistencias->Add_Informativo(m);
  }
  TTextoSQL d("DELETE FROM TEXPORTACAO_SPED_INCO WHERE BDID = ");
  d.Literal(FNomeArqTemp);
  Conexao().ExecSQL(d.Texto());
}

void TExportacaoDRCSTDBMGR::SetDeleteTableExportacao() {
  if (FNomeArqTemp.empty()) return;
  TTextoSQL w("DELETE FROM TEXPORTACAO_SPED WHERE BDID = ");
  w.Literal(FNomeArqTemp);
  Conexao().ExecSQL(w.Texto());
  TTextoSQL i("DELETE FROM TEXPORTACAO_SPED_INCO WHERE BDID = ");
  i.Literal(FNomeArqTemp);
  Conexao().ExecSQL(i.Texto());
}

void TExportacaoDRCSTDBMGR::ValidarSP() {
  const int wIni = GetDataIni()->GetData_AnoMesBD(), wFim = GetDataFim()->GetData_AnoMesBD();
  TTextoSQL w("SELECT DISTINCT BDREFERENCIA FROM OKA_EMP_TDRCSTSP_1100 WHERE BDCODEMP = ");
  w << FEmpAtu << " AND BDREFERENCIA BETWEEN " << wIni << " AND " << wFim << " AND BDCODMOV <> 1";
  std::vector<int> wComMovimento;
  for (const auto& r : Conexao().ConsultaSQL(w.Texto())) wComMovimento.push_back(static_cast<int>(r[0].AsInt64Def()));
  for (int r = wIni; r <= wFim; r = MesSeguinte(r)) {
    if (std::find(wComMovimento.begin(), wComMovimento.end(), r) != wComMovimento.end()) continue;
    if (FInconsistencias)
      FInconsistencias->Add_Informativo("Empresa \"" + IntToStr(FEmpAtu) + "\" - Sem movimento de 1100/1200 na apuração em " +
                                        PadLeft(IntToStr(r % 100), 2, '0') + "/" + IntToStr(r / 100) +
                                        ", arquivo não exportado!");
  }
}

// ---- files ---------------------------------------------------------------------------------------

bool TExportacaoDRCSTDBMGR::GravaArquivo(TStringListWriter& prLinhas, const std::string& prNome, bool prZip) {
  const std::string wCaminho = CaminhoDestino(prNome);
  try {
    if (!SalvarArquivo(&prLinhas, wCaminho, true))
      throw Exception("Pasta inexistente: " + std::filesystem::path(wCaminho).parent_path().string() + ".");
    FArquivosGravados.push_back(prZip ? CompactaArquivo(wCaminho, true) : wCaminho);
    return true;
  } catch (const Exception& e) {
    FArquivosRecusados.push_back(wCaminho + ": " + e.Message());
    return false;
  }
}

void TExportacaoDRCSTDBMGR::Execute() {
  FArquivosGravados.clear();
  FArquivosRecusados.clear();
  FErro.clear();
  if (FInconsistencias && !GetSequenciaRelatorioAtiva()) FInconsistencias->Clear();
  if (!FCodEmp || !GetDataIni() || !GetDataFim()) return;
  std::vector<TEmpresaExportada> wEmpresas;
  {
    const std::vector<int> c = FCodEmp->GetListaSelecionados();
    for (int e : c) {
      if (std::any_of(wEmpresas.begin(), wEmpresas.end(), [&](const TEmpresaExportada& x) { return x.Codigo == e; }))
        continue;
      TTextoSQL q(
          "SELECT E.BDCODEMP, E.BDNOMEMP, U.BDSIGLAUF FROM TEMPRESAS E LEFT JOIN TCIDADE C ON (C.BDCODCID = E.BDCODCID) "
          "LEFT JOIN TUF U ON (U.BDCODUF = COALESCE(C.BDCODUF, E.BDCODUF)) WHERE E.BDCODEMP = ");
      q << e;
      const auto r = Conexao().ConsultaSQL(q.Texto());
      if (r.empty()) continue;
      wEmpresas.push_back({e, r[0][1].AsStringDef(), Trim(r[0][2].AsStringDef())});
    }
  }
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, 5));
  wStatus->setProcessCaption("Iniciando exportação, aguarde...");
  wStatus->setSecondaryStatusLabel("Carregando dados básicos, aguarde...");
  wStatus->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size()));
  wStatus->setPrimaryStatusProgress(0);
  FExternalFile = new TExternalFile(this);
  struct TFim {
    TExportacaoDRCSTDBMGR* M;
    TfrStatusProcesso* S;
    ~TFim() {
      if (M->FExternalFile) {
        M->FExternalFile->Finaliza(true);
        delete M->FExternalFile;
      }
      S->Finalize();
    }
  } wFim{this, wStatus.get()};
  const TEmpresaExportada* wAtual = nullptr;
  int wTentados = 0;
  try {
    int wPosicao = 0;
    for (const TEmpresaExportada& e : wEmpresas) {
      wAtual = &e;
      FEmpAtu = e.Codigo;
      const std::string wLegenda =
          PadLeft(IntToStr(e.Codigo), 4, '0') + " - " + Copy(e.Nome, 1, 25) + ", aguarde...";
      // A company's lines and problems live in one transaction: its end removes them, whatever
      // happened.
      TEscopoTransacao wTransacao(Conexao());
      if (e.UF == "SC" || e.UF == "SP" || e.UF == "PR") {
        FExternalFile->Inicializa();
        FNomeArqTemp = FExternalFile->GetNomeArquivo();
        wStatus->setProcessCaption((e.UF == "PR" ? "Exportação ADRCST " : "Exportação DRCST ") + wLegenda);
        wStatus->setSecondaryStatusLabel("Carregando dados, aguarde ...");
      }
      if (e.UF == "SC" || e.UF == "PR") {
        TStringListWriter wLinhas(nullptr);
        if (e.UF == "SC")
          ExportaDRCSTExternalFile(wLinhas);
        else
          ExportaADRCSTExternalFile(wLinhas);
        if (wLinhas.Count() > 0) {
          ++wTentados;
          GravaArquivo(wLinhas, NomeArquivo(e.UF == "SC" ? "DRCST" : "ADRCST", e.Codigo, 0), true);
        }
      } else if (e.UF == "SP") {
        ExportaDRCSTSPExternalFile();
        ValidarSP();
        for (int r = GetDataIni()->GetData_AnoMesBD(); r <= GetDataFim()->GetData_AnoMesBD(); r = MesSeguinte(r)) {
          TStringListWriter wLinhas(nullptr);
          LeLinhas(wLinhas, r);
          if (wLinhas.Count() == 0) continue;
          ++wTentados;
          GravaArquivo(wLinhas, NomeArquivo("CAT42SP", e.Codigo, r), false);
        }
        SetDeleteTableExportacao();
      } else {
        if (FInconsistencias)
          FInconsistencias->Add_Informativo(
              "Empresa \"" + IntToStr(e.Codigo) +
              "\" não exportada, Complemento e Restituição ICMS ST está disponível apenas para SC,SP e PR!");
      }
      wTransacao.Commit();
      FNomeArqTemp.clear();
      wStatus->setPrimaryStatusProgress(++wPosicao);
      if ((e.UF == "SC" || e.UF == "SP" || e.UF == "PR") && wStatus->getCancel()) break;
    }
    wAtual = nullptr;
  } catch (const Exception& x) {
    try {
      SetDeleteTableExportacao();
    } catch (...) {
      // The run's rows are also removed as those of an interrupted run.
    }
    FErro = "Ocorreu um erro ao exportar o arquivo da empresa " + IntToStr(wAtual ? wAtual->Codigo : FEmpAtu) + " - " +
            (wAtual ? wAtual->Nome : std::string()) + "!\rErro: " + x.Message();
    MessageDlgKVT(FErro, mtInformation, {mbOK}, 0);
    return;
  }
  wStatus->setSecondaryStatusLabel("Buscando inconsistências, aguarde ...");
  if (FInconsistencias && FInconsistencias->Count() > 0) FInconsistencias->Execute();
  for (const std::string& r : FArquivosRecusados) MessageDlgKVT("Arquivo não gravado: " + r, mtWarning, {mbOK}, 0);
  if (FArquivosGravados.empty())
    MessageDlgKVT("Arquivo vazio!", mtInformation, {mbOK}, 0);
  else if (FArquivosRecusados.empty() && static_cast<int>(FArquivosGravados.size()) == wTentados)
    MessageDlgKVT("Arquivo(s) exportado(s) com sucesso!", mtInformation, {mbOK}, 0);
}

}  // namespace escrita
