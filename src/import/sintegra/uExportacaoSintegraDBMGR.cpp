#include "import/sintegra/uExportacaoSintegraDBMGR.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "core/uUfDBMGR.h"
#include "import/sintegra/uDaoSQLSintegra.h"
#include "import/sintegra/uRegistrosSintegra.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoSintegraDBMGR_ {

int Dia(TDateTime prData) {
  int a = 0, m = 0, d = 0;
  DecodeDate(prData, a, m, d);
  return d;
}

// A state's initials that may name a folder and a file: two letters A to Z.
bool SiglaValida(const std::string& prSigla) {
  return prSigla.size() == 2 && prSigla[0] >= 'A' && prSigla[0] <= 'Z' && prSigla[1] >= 'A' && prSigla[1] <= 'Z';
}

TDateTime DataDoEdit(TEdit_Date_Padrao_KVT* prEdit) { return prEdit ? prEdit->GetDataTexto() : TDateTime(); }

}  // namespace uExportacaoSintegraDBMGR_

using namespace uExportacaoSintegraDBMGR_;

TExportacaoSintegraMGR::~TExportacaoSintegraMGR() {
  delete FRegistros;
  FRegistros = nullptr;
}

TExportacaoSintegraMGR* TExportacaoSintegraMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoSintegraMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

bool TExportacaoSintegraMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FOpcoes = TOpcoesExportacaoSintegra();
  delete FRegistros;
  FRegistros = nullptr;
  FMensagens.clear();
  FMensagensVistas.clear();
  return w;
}

void TExportacaoSintegraMGR::AddMensagem(const std::string& prMsg) {
  // A message repeated (the same problem of every line of a document) costs one look-up.
  if (const auto [i, wNova] = FMensagensVistas.insert(prMsg); wNova) FMensagens.push_back(&*i);
}

std::vector<std::string> TExportacaoSintegraMGR::GetMensagens() const {
  // In the order of a sorted list that ignores duplicates (without regard to case, by the locale),
  // the first one of messages that compare equal kept: a stable sort keeps the order they came in.
  std::vector<const std::string*> wOrdem = FMensagens;
  const auto wCompara = [](const std::string* a, const std::string* b) { return AnsiCompareText(*a, *b) < 0; };
  std::stable_sort(wOrdem.begin(), wOrdem.end(), wCompara);
  std::vector<std::string> w;
  w.reserve(wOrdem.size());
  for (const std::string* m : wOrdem)
    if (w.empty() || AnsiCompareText(w.back(), *m) != 0) w.push_back(*m);
  return w;
}

void TExportacaoSintegraMGR::GetRegistrosArquivo(bool prArquivoUnico) {
  TDaoSQL* d = FRegistros->GetDaoSQL();
  const std::string wUFEmpresa = UpperCase(Trim(TDAOFactory::CampoTexto(d->GetEmpresa(), "BDSIGLAUF")));
  const std::string wSigla = SiglaEstadoAtual();
  FRegistros->GetRegistrosNota(this);
  if (wUFEmpresa == "MG") FRegistros->GetREG88M();
  if ((prArquivoUnico && FOpcoes.CodUF <= 0) || wSigla == "EX" || FOpcoes.CodUF == 29)
    FRegistros->GetREG85MovExp(FRegistros->FEmpAtu);
  FRegistros->GetREG74();
  if (prArquivoUnico || wUFEmpresa == wSigla) FRegistros->GetREG60M();
}

std::string TExportacaoSintegraMGR::SiglaEstadoAtual() {
  TUfMGR* wUF = FRegistros ? FRegistros->GetDaoSQL()->GetEstadoDAO() : nullptr;
  if (!wUF || wUF->Eof()) return std::string();
  return UpperCase(Trim(wUF->CampoTexto("BDSIGLAUF")));
}

// ---- names and saving --------------------------------------------------------------------------

std::string TExportacaoSintegraMGR::GetNomeArquivo(const std::string& prRef) {
  std::string w = FArquivo ? Trim(FArquivo->Text()) : std::string();
  if (!w.empty() && w.back() != '/' && w.back() != '\\') w += '/';
  const std::string wSigla = SiglaEstadoAtual();
  const bool wEstado = FOpcoes.GerarArquivoUF && !wSigla.empty();
  if (wEstado && FOpcoes.GerarPastaUF) w += wSigla + "/";
  const int wEmp = FRegistros ? FRegistros->FEmpAtu : 0;
  std::string wParteEmp = std::to_string(wEmp);
  if (wParteEmp.size() < 4) wParteEmp.insert(0, 4 - wParteEmp.size(), '0');
  if (!wEstado) return w + "CONV" + wParteEmp + prRef + ".TXT";
  return w + "SINTEGRA_" + wParteEmp + "_" + prRef + "_" + wSigla + ".TXT";
}

bool TExportacaoSintegraMGR::GetPodeSalvar(const std::string& prCaminho) {
  if (FOpcoes.GerarPastaUF && FOpcoes.GerarArquivoUF && !SiglaEstadoAtual().empty()) {
    std::error_code e;
    std::filesystem::create_directories(std::filesystem::path(prCaminho).parent_path(), e);
  }
  try {
    return SalvarArquivo(nullptr, prCaminho, true);
  } catch (const std::exception&) {
    return false;
  }
}

bool TExportacaoSintegraMGR::SalvaArquivo(const std::string& prRef) {
  const std::string wCaminho = GetNomeArquivo(prRef);
  if (!GetPodeSalvar(wCaminho)) {
    FArquivosNaoGravados.push_back(wCaminho);
    return false;
  }
  try {
    // The lines of each register, kept in temporary files, copied in register order.
    SalvarArquivoPorPartes(wCaminho, [&](std::ostream& prSaida) { FRegistros->EscreveArquivo(prSaida); });
  } catch (const std::exception&) {
    FArquivosNaoGravados.push_back(wCaminho);
    return false;
  }
  FArquivosGravados.push_back(wCaminho);
  FileName = wCaminho;
  return true;
}

void TExportacaoSintegraMGR::LancaInconsistencias() {
  if (FMensagens.empty()) return;
  if (!FInconsistencia) FInconsistencia = new TInconsistencias_KVT(this);
  for (const std::string& m : GetMensagens()) FInconsistencia->Add_Informativo(m, true);
  FInconsistencia->Execute(false, true, true, true, "");
}

// ---- the run -----------------------------------------------------------------------------------

void TExportacaoSintegraMGR::Execute() {
  FArquivosGravados.clear();
  FArquivosNaoGravados.clear();
  FProgressoMeses.clear();
  FSucesso = false;
  FCancelado = false;
  TfrStatusProcesso* wStatus = TfrStatusProcesso::createStatusProcess(this);
  wStatus->setProcessCaption("Exportando sintegra, aguarde...");
  bool wErro = false;
  try {
    const TDateTime wIni = DataDoEdit(GetDataIni());
    const TDateTime wFim = DataDoEdit(GetDataFim());
    if (wIni.IsEmpty() || wFim.IsEmpty()) throw Exception("Informe as datas inicial e final da exportação!");
    if (wFim < wIni) throw Exception("A data final é anterior à data inicial da exportação!");
    if (!FArquivo || Trim(FArquivo->Text()).empty()) throw Exception("Informe a pasta de destino dos arquivos!");

    delete FRegistros;
    FRegistros = new TRegistros(this, FOpcoes.Finalidade, FOpcoes.IdentificacaoNat, FOpcoes.ExportarLanc,
                                FOpcoes.Contato, wIni, wFim, FCodEmp, FOpcoes.NaoExporta, FOpcoes.DataInv);
    FRegistros->SetDAOExportacaoMGR(this);
    TDaoSQL* d = FRegistros->GetDaoSQL();
    d->GetEmpresas();
    TEmpresasMGR* wEmp = d->GetEmpresa();
    const int wQtdEmp = wEmp->RecordCount();
    const int wRefIni = DateToRef(wIni), wRefFim = DateToRef(wFim);
    int wQtdMeses = 0;
    for (int r = wRefIni; r <= wRefFim; r = IncRef(r, 1)) ++wQtdMeses;

    wStatus->setPrimaryStatusLabel("Carregando lançamento(s) da(s) empresa(s), aguarde...");
    if (wQtdEmp > 0) wStatus->setPrimaryStatusProgress(100 / wQtdEmp);
    wStatus->ProcessMessages();
    d->GetCSTICMS();
    d->GetCadPro();
    d->GetLancamentos50(FOpcoes.GerarArquivoUF, FOpcoes.CodUF);
    d->GetLancamentos(FOpcoes.GerarArquivoUF, FOpcoes.CodUF);
    if (FOpcoes.IdentificacaoNat != 1 && (FOpcoes.ExportarLanc == 0 || FOpcoes.ExportarLanc == 2)) d->GetReducaoZ();
    d->GetEstado(FOpcoes.GerarArquivoUF);
    d->GetLancInventario();
    TUfMGR* wUF = d->GetEstadoDAO();

    int wIndEmp = 0;
    for (wEmp->First(); !wEmp->Eof(); wEmp->Next(), ++wIndEmp) {
      // The cancel is looked at before each company: the current one's files are completed.
      if (wStatus->getFinalized() || wStatus->getCancel()) {
        FCancelado = true;
        break;
      }
      FRegistros->FEmpAtu = wEmp->CampoInteiro("BDCODEMP");
      wStatus->setPrimaryStatusLabel("Exportando empresa: " + std::to_string(FRegistros->FEmpAtu) + "-" +
                                     Copy(wEmp->CampoTexto("BDNOMREDUZEMP"), 1, 30));
      wStatus->setPrimaryStatusProgress((wIndEmp + 1) * 100 / wQtdEmp);
      wStatus->ProcessMessages();
      FProgressoMeses.clear();
      int wIndMes = 0;
      for (int wRef = wRefIni; wRef <= wRefFim; wRef = IncRef(wRef, 1), ++wIndMes) {
        const int wAno = wRef / 100, wMes = wRef % 100;
        FRegistros->FRefAtu = wRef;
        FRegistros->FDiaIni = wRef == wRefIni ? Dia(wIni) : 1;
        FRegistros->FDiaFim = wRef == wRefFim ? Dia(wFim) : DaysInAMonth(wAno, wMes);
        const std::string wRefTexto = std::to_string(wRef);
        wStatus->setSecondaryStatusLabel(" Referência: " + wRefTexto.substr(4, 2) + "/" + wRefTexto.substr(0, 4));
        const int wProgresso = (wIndMes + 1) * 100 / wQtdMeses;
        wStatus->setSecondaryStatusProgress(wProgresso);
        FProgressoMeses.push_back(wProgresso);

        // The files of the company and month: one, or one per destination state.
        bool wUnico = !FOpcoes.GerarArquivoUF || wUF->IsEmpty();
        bool wSalvou = false;
        wUF->First();
        while (!wUF->Eof() || wUnico) {
          const std::string wSigla = SiglaEstadoAtual();
          if (!wUnico && !SiglaValida(wSigla)) {
            // A state's initials name a folder and a file: nothing is built under others.
            AddMensagem("UF inválida no cadastro de estados: \"" + wUF->CampoTexto("BDSIGLAUF") +
                        "\". O arquivo desse estado não foi gerado!");
          } else {
            FRegistros->getDadosContribuite();
            GetRegistrosArquivo(wUnico);
            FRegistros->GetREG90();
            if (FRegistros->GetTemDados() || wUnico) {
              wSalvou = true;
              SalvaArquivo(wRefTexto);
            }
          }
          if (wUnico) {
            FRegistros->SetClearVariaveis();
            break;
          }
          wUF->Next();
          if (wUF->Eof() && !wSalvou) {
            // No state's file qualified: the company and month still get their file, under the
            // single-file name.
            if (!FRegistros->GetArquivoMontado()) {
              FRegistros->getDadosContribuite();
              FRegistros->GetREG90();
            }
            wSalvou = true;
            SalvaArquivo(wRefTexto);
          }
          FRegistros->SetClearVariaveis();
        }
      }
    }
  } catch (const std::exception& e) {
    wErro = true;
    wStatus->Finalize();
    DlgErroOk(std::string("Ocorreu um erro ao exportar o arquivo!") + "\r" + "Erro: " + e.what());
  }
  LancaInconsistencias();
  wStatus->Finalize();
  if (!wErro) {
    if (FCancelado) {
      DlgInfOk("Exportação interrompida pelo usuário: as empresas seguintes não foram exportadas.");
    } else if (FArquivosNaoGravados.empty()) {
      FSucesso = true;
      DlgInfOk("Arquivo(s) exportado(s) com sucesso!");
    } else {
      std::string wNomes;
      for (const auto& a : FArquivosNaoGravados) wNomes += (wNomes.empty() ? "" : ", ") + a;
      DlgErroOk("Arquivo(s) não gravado(s) (pasta inexistente, arquivo em uso por outro processo ou sem permissão): " +
                wNomes);
    }
  }
  delete FRegistros;
  FRegistros = nullptr;
}

}  // namespace escrita
