#include "core/uImportacaoCodAjustesDBMGR.h"

#include <filesystem>

#include "core/uConstsYK.h"
#include "core/uLayoutCodigosAjuste.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/ValorArquivo.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace escrita {

namespace fs = std::filesystem;

namespace {

bool ImpCodAjMarcado(const TCheckBox_Padrao_KVT* prBox) { return prBox != nullptr && prBox->GetChecked(); }

std::string ImpCodAjNormal(const std::string& prTexto) { return AnsiUpperCase(RemoveAcentos(prTexto)); }

bool ImpCodAjComecaComEstado(const std::string& prLinha) {
  for (std::string_view w : C_ESTADOS)
    if (prLinha.compare(0, w.size(), w) == 0) return true;
  return false;
}

// A date field: quoted yyyy-mm-dd, or NULL when empty (checked before).
std::string ImpCodAjData(const std::string& prCampo) {
  if (prCampo.empty()) return "NULL";
  return QuotedStr(DataDDMMAAAAParaAAAAMMDD(prCampo));
}

}  // namespace

TImportacaoCodAjustesMGR* TImportacaoCodAjustesMGR::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TImportacaoCodAjustesMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

TImportacaoCodAjustesMGR::~TImportacaoCodAjustesMGR() {
  delete FListaConsulta;
  FListaConsulta = nullptr;
}

bool TImportacaoCodAjustesMGR::Inicializa() {
  TImportacao_Padrao_MGR::Inicializa();
  FListaConsulta = nullptr;
  return true;
}

void TImportacaoCodAjustesMGR::CriaDAONodos() {
  TImportacao_Padrao_MGR::CriaDAONodos();
  delete FListaConsulta;
  FListaConsulta = new TObjListaDAOConsulta(nullptr);
}

std::string TImportacaoCodAjustesMGR::MotivoLinhaRecusada() const {
  const std::string wCodigo = GetCampo(0);
  const std::string wTrecho = TrechoDoCampo(wCodigo);
  const int wTamanho = Length(wCodigo);
  if (wTamanho != 8 && wTamanho != 10) return "Código com tamanho diferente de 8 e de 10 caracteres: " + wTrecho;
  if (!ImpCodAjComecaComEstado(UpperCase(Copy(wCodigo, 1, 2)))) return "Código de um estado desconhecido: " + wTrecho;
  if (!PrefixoCodigoAjusteValido(wCodigo)) return "Código com os caracteres 3 e 4 não numéricos: " + wTrecho;
  const std::string wInicio = GetCampo(2), wFim = GetCampo(3);
  if (wInicio.empty()) return "Data inicial não informada no código " + wTrecho;
  if (!DataDDMMAAAAValida(wInicio)) return "Data inicial inválida no código " + wTrecho + ": " + TrechoDoCampo(wInicio);
  if (!wFim.empty() && !DataDDMMAAAAValida(wFim))
    return "Data final inválida no código " + wTrecho + ": " + TrechoDoCampo(wFim);
  if (!wFim.empty() && DataDDMMAAAAParaAAAAMMDD(wFim) < DataDDMMAAAAParaAAAAMMDD(wInicio))
    return "Data final anterior à data inicial no código " + wTrecho + ": " + wFim + " antes de " + wInicio;
  return std::string();
}

std::string TImportacaoCodAjustesMGR::GetAjuste(const std::string& prTabela, int prTamanhoDescricao) {
  const std::string wCodigo = GetCampo(0);
  const bool wST = prTabela == "OKA_BASE_TTABAJUICMSST";
  const std::string wColunas = wST ? "BDCODUF, BDCODAJUST,  BDDESCAJU, BDPREFIXOCODAJU, BDDATAINI, BDDATAFIM"
                                   : "BDCODUF, BDCODAJUPAD, BDDESCAJU, BDPREFIXOCODAJU, BDDATAINI, BDDATAFIM";
  const std::string wChave = wST ? "BDCODUF, BDCODAJUST, BDDATAINI" : "BDCODUF, BDCODAJUPAD, BDDATAINI";
  return "update or insert into " + prTabela + " (" + wColunas + ") " +
         "VALUES ((select bdcoduf from tuf where bdsiglauf = " + QuotedStr(Copy(wCodigo, 1, 2)) + "), " +
         QuotedStr(wCodigo) + ", " + QuotedStr(Copy(GetCampo(1), 1, prTamanhoDescricao)) + ", " +
         std::to_string(PrefixoCodigoAjuste(wCodigo)) + ", " + ImpCodAjData(GetCampo(2)) + ", " +
         ImpCodAjData(GetCampo(3)) + ") matching (" + wChave + ");";
}

std::string TImportacaoCodAjustesMGR::GetE115() {
  const std::string wCodigo = GetCampo(0);
  const std::string wDesc = GetCampo(1);
  std::string wCampoGIA = "NULL";
  if (UpperCase(Copy(wCodigo, 1, 2)) == "RS") {
    const std::string wSemAspas = StringReplace(wDesc, "\"", "", {});
    const std::string wInicio = Copy(wSemAspas, 1, 9);
    if (wInicio == "Anexo V.A") {
      wCampoGIA = "3";
    } else if (wInicio == "Anexo V.B") {
      wCampoGIA = "4";
    } else if (wInicio == "Anexo I.C") {
      const std::string wTipo = UpperCase(Copy(wSemAspas, 14, 3));
      if (wTipo == "SUB") wCampoGIA = "2";
      else if (wTipo == "IPI") wCampoGIA = "1";
      else if (wTipo == "FRE") wCampoGIA = "5";
      else if (wTipo == "EXC") wCampoGIA = "6";
    }
    if (wCampoGIA != "NULL") wCampoGIA = QuotedStr(wCampoGIA);
  }
  return "update or insert into OKA_BASE_TTABINFAD52 ( BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO, BDDATAINIVAL, "
         "BDDATAFIMVAL ) VALUES (" +
         wCampoGIA + "," + QuotedStr(wCodigo) + "," + QuotedStr(wDesc) + "," + ImpCodAjData(GetCampo(2)) + "," +
         ImpCodAjData(GetCampo(3)) + ") matching (BDCODINFAD52, BDDATAINIVAL);";
}

void TImportacaoCodAjustesMGR::Execute() {
  TImportacao_Padrao_MGR::Execute();
  FArquivosComErro.clear();
  FLinhasGravadas = 0;
  if (!ImpCodAjMarcado(C197) && !ImpCodAjMarcado(E111) && !ImpCodAjMarcado(E220) && !ImpCodAjMarcado(E311) &&
      !ImpCodAjMarcado(E115)) {
    DlgInfOk("É preciso selecionar pelo menos um tipo de arquivo para ser importado!");
    return;
  }
  SetCriaBarra(Owner(), tspDoubleProgressCancel);
  FStatus->setPrimaryStatusLabel("Preparando importação, aguarde...");
  FStatus->ProcessMessages();
  bool wImportou = false;
  std::string wErroGeral;
  try {
    const int wTotal = static_cast<int>(FArquivo.FFileList.size());
    for (int iArq = 0; iArq < wTotal; ++iArq) {
      const std::string& wCaminho = FArquivo.FFileList[static_cast<size_t>(iArq)];
      std::error_code ec;
      if (fs::is_directory(wCaminho, ec)) continue;
      const std::string wNome = fs::path(wCaminho).filename().string();
      const std::string wForaLayout =
          "Arquivo: " + wNome + " - O arquivo está fora do layout esperado para essa importação!";
      std::vector<std::string> wScript;
      int wLinhasArquivo = 0;
      if (FStatus)
        FStatus->setPrimaryStatusLabel(Origem == 1 ? "Importando arquivo: " + wNome
                                                   : std::string("Importando tabelas do Sped fiscal..."));
      if (Origem == 0) {
        const std::string w = ImpCodAjNormal(wNome);
        if (w.find("AJ_APUR_DED") == std::string::npos && w.find("AJ_BENEF_INCENTIVO") == std::string::npos) continue;
      }
      FSLArquivo.Clear();
      try {
        FSLArquivo.LoadFromFile(wCaminho);
      } catch (const std::exception& e) {
        FInconsistencias->Add_Erro("Não foi possível ler o arquivo: " + wNome + ". Erro: " + e.what());
        FArquivosComErro.push_back(wNome);
        continue;
      }
      if (FSLArquivo.Count() == 0) continue;
      const std::string wCabecalho = ImpCodAjNormal(FSLArquivo[0]);
      if (Origem == 1 && wCabecalho.find("COD_AJUR") == std::string::npos &&
          wCabecalho.find("COD_AJ") == std::string::npos && wCabecalho.find("INF_ADIC") == std::string::npos) {
        FInconsistencias->Add_Informativo(wForaLayout);
        continue;
      }
      const bool wE115 = FSLArquivo[0].find("INF_ADIC") != std::string::npos && ImpCodAjMarcado(E115);
      const int wLinhaEstado = wCabecalho.find("VERSAO") != std::string::npos ? 1 : 0;
      if (wLinhaEstado >= FSLArquivo.Count() || !ImpCodAjComecaComEstado(FSLArquivo[wLinhaEstado])) {
        if (Origem == 1) FInconsistencias->Add_Informativo(wForaLayout);
        continue;
      }
      for (int i = 1; i < FSLArquivo.Count(); ++i) {
        if (Trim(FSLArquivo[i]).empty()) continue;
        SetArrCampos(FSLArquivo[i]);
        // A refused line is reported and skipped; the file's other lines are still imported.
        const std::string wMotivo = MotivoLinhaRecusada();
        if (!wMotivo.empty()) {
          FInconsistencias->Add_Informativo(wMotivo + " (arquivo " + wNome + ", linha " + std::to_string(i + 1) + ").");
          continue;
        }
        const size_t wAntes = wScript.size();
        if (wE115) wScript.push_back(GetE115());
        struct TContaLinha {
          const std::vector<std::string>& FScript;
          size_t FAntes;
          int& FLinhas;
          ~TContaLinha() {
            if (FScript.size() > FAntes) ++FLinhas;
          }
        } wConta{wScript, wAntes, wLinhasArquivo};
        if (Length(GetCampo(0)) == 10) {
          if (!ImpCodAjMarcado(C197)) break;
          wScript.push_back(GetAjuste("OKA_BASE_TTABCODAJU", 350));
          continue;
        }
        const char wTipo = GetCampo(0)[2];
        if (wTipo == '0') {
          if (ImpCodAjMarcado(E111)) wScript.push_back(GetAjuste("OKA_BASE_TTABAJUICMS", 300));
        } else if (wTipo == '1') {
          if (ImpCodAjMarcado(E220)) wScript.push_back(GetAjuste("OKA_BASE_TTABAJUICMSST", 300));
        } else if (wTipo == '2' || wTipo == '3') {
          if (ImpCodAjMarcado(E311)) wScript.push_back(GetAjuste("OKA_BASE_TTABAJUICMSST", 300));
        } else {
          wScript.push_back(GetAjuste("OKA_BASE_TTABAJUICMSST", 300));
        }
      }
      if (FStatus) FStatus->setPrimaryStatusProgress((iArq + 1) * 100 / wTotal);
      if (!wScript.empty()) {
        wImportou = true;
        const std::string wErro = Executa_Script(wScript);
        if (wErro.empty()) FLinhasGravadas += wLinhasArquivo;
        if (!wErro.empty()) {
          FInconsistencias->Add_Erro("Ocorreu um erro na importação do arquivo: " + wNome + ". Erro: " + wErro);
          FArquivosComErro.push_back(wNome);
        }
      }
    }
  } catch (const std::exception& e) {
    wErroGeral = e.what();
  }
  SetFinalizaBarra();
  if (!wErroGeral.empty()) {
    DlgErroOk("A importação dos códigos de ajustes foi interrompida. Erro: " + wErroGeral);
  } else if (!FArquivosComErro.empty()) {
    std::string wLista;
    for (const std::string& w : FArquivosComErro) wLista += (wLista.empty() ? "" : ", ") + w;
    DlgErroOk("Processo de importação dos códigos de ajustes finalizado com erro nos arquivos: " + wLista + ".");
  } else if (wImportou) {
    DlgInfOk("Processo de importação dos códigos de ajustes finalizado!");
  } else {
    DlgInfOk("Não foi encontrado nenhum registro a ser importado!");
  }
}

}  // namespace escrita
