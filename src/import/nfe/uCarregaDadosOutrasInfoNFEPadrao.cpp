#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/uClasses_YK.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uCarregaDadosOutrasInfoNFEPadrao_ {

std::string SoNumerosChave(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

}  // namespace uCarregaDadosOutrasInfoNFEPadrao_

using namespace uCarregaDadosOutrasInfoNFEPadrao_;

std::string TPaginaNFe::GetCampo(const std::string& prNome, int prAba) const {
  for (const auto& c : Campos)
    if (c.Aba == prAba && c.Nome == prNome) return Trim(c.Valor);
  return std::string();
}

TDateTime TPaginaNFe::GetCampoData(const std::string& prNome, int prAba) const {
  const std::string w = GetCampo(prNome, prAba);
  int d = 0, m = 0, a = 0;
  TDateTime r;
  if (w.size() < 10 || std::sscanf(w.substr(0, 10).c_str(), "%2d/%2d/%4d", &d, &m, &a) != 3 || !TryEncodeDate(a, m, d, r))
    throw Exception("Data inválida no portal da NF-e (" + prNome + "): \"" + w + "\".");
  return r;
}

TPaginaNFe TFontePaginasSalvas::Busca(const std::string& prChave) {
  TPaginaNFe p;
  const std::string wDigitos = TChaveNFE::SemSinais(prChave);
  // Only a 44-digit key names a file: a key never reaches another path.
  if (wDigitos.size() != 44) return p;
  std::ifstream in(std::filesystem::path(FPasta) / (wDigitos + ".txt"));
  if (!in) return p;
  std::string wLinha;
  bool wPrimeira = true;
  p.Situacao = TPaginaNFe::spLida;
  while (std::getline(in, wLinha)) {
    if (!wLinha.empty() && wLinha.back() == '\r') wLinha.pop_back();
    if (wPrimeira && (wLinha == "captcha" || wLinha == "certificado")) {
      p.Situacao = wLinha == "captcha" ? TPaginaNFe::spCaptcha : TPaginaNFe::spCertificado;
      return p;
    }
    wPrimeira = false;
    const auto i = wLinha.find('|');
    const auto j = i == std::string::npos ? i : wLinha.find('|', i + 1);
    if (j == std::string::npos) continue;
    TCampoPaginaNFe c;
    c.Aba = std::atoi(wLinha.substr(0, i).c_str());
    c.Nome = wLinha.substr(i + 1, j - i - 1);
    c.Valor = wLinha.substr(j + 1);
    p.Campos.push_back(std::move(c));
  }
  if (p.Campos.empty()) p.Situacao = TPaginaNFe::spSemDados;
  return p;
}

bool IniciaBuscaDadosReferenciados(int prQtdChaves, bool prAutomatica, bool prImportaReferenciadas,
                                   bool& prCaptchaManual) {
  if (prQtdChaves <= 0) return false;
  if (prAutomatica) return prImportaReferenciadas;
  if (MessageDlgKVT("Deseja buscar os dados da nota referenciada a partir do site da NF-e?", mtConfirmation,
                    TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"}) != mrYes)
    return false;
  if (!prCaptchaManual) {
    const TModalResult r = MessageDlgKVT(
        "Dados de documentos referenciados sem necessidade de digitar o captcha, este processo pode demorar devido "
        "a quantidade de tentativas de quebras necessárias, como deseja prosseguir? ",
        mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Aguardar quebra de captcha", "&Digitar captcha"});
    if (r != mrNo) {
      DlgWarOk("A quebra automática de captcha não está disponível: digite o captcha para buscar os dados das notas "
               "referenciadas.");
      return false;
    }
    prCaptchaManual = true;
  }
  return true;
}

void TCarregaDadosOutrasInfoNFEPadrao::Avisa(const std::string& prMensagem) {
  if (FInconsistencias) FInconsistencias->Add_Atencao(prMensagem, false, "", ciNenhum, nullptr,
                                                      FDadosCargaAtual ? FDadosCargaAtual->GetChaveNFE() : "");
}

void TCarregaDadosOutrasInfoNFEPadrao::Execute() {
  FQtdLidas = 0;
  if (!FListaChaves || !FFonte) return;
  for (int i = 0; i < FListaChaves->Count(); ++i) {
    FDadosCargaAtual = FListaChaves->Dados(i);
    if (!FDadosCargaAtual) continue;
    const std::string wChave = TChaveNFE::SemSinais(FDadosCargaAtual->GetChaveNFE());
    FPagina = FFonte->Busca(wChave);
    if (FPagina.Situacao == TPaginaNFe::spCaptcha) {
      Avisa("Chave " + wChave + ": o portal da NF-e pediu captcha; os dados da nota não foram buscados.");
      continue;
    }
    if (FPagina.Situacao == TPaginaNFe::spCertificado) {
      Avisa("Chave " + wChave + ": o portal da NF-e pediu certificado digital; os dados da nota não foram buscados.");
      continue;
    }
    if (FPagina.Situacao != TPaginaNFe::spLida) continue;
    try {
      FPagina.GetCampoData("Data de emissão", 1);
    } catch (const Exception& e) {
      Avisa("Chave " + wChave + ": " + e.what());
      continue;
    }
    CarregaDados(FImportacaoSped);
    if (FIsImportacaoC113)
      SetDadosC113();
    else if (FImportacaoSped)
      SetDadosD162();
    else
      SetDadosSaiCartr();
    CheckWrite();
    ++FQtdLidas;
  }
  FDadosCargaAtual = nullptr;
}

void TCarregaDadosOutrasInfoNFEPadrao::CarregaDados(bool) {}

int TCarregaDadosOutrasInfoNFEPadrao::CampoInteiro(const char* prNome, int prAba, int prPadrao) const {
  const std::string w = Campo(prNome, prAba);
  if (w.empty() || SoNumerosChave(w) != w || w.size() > 9) return prPadrao;
  return std::atoi(w.c_str());
}

Currency TCarregaDadosOutrasInfoNFEPadrao::CampoValor(const char* prNome, int prAba) const {
  std::string w;
  for (char c : Campo(prNome, prAba))
    if (c != '.' && c != ' ') w += c;
  Currency r;
  return Currency::TryParse(w, r) ? r : Currency();
}

Variant TCarregaDadosOutrasInfoNFEPadrao::CodigoParticipanteDigitos(const std::string& prDigitos) {
  // The first condition is the expression of the registry's index of documents by their digits (it
  // also takes blanks out): it lets the index find the few candidates, the second stays the rule.
  // MIN(code + 0): FIRST 1 ... ORDER BY the code is planned as a walk of the whole primary key.
  TTextoSQL w("select min(t.BDCODTER + 0) from TTERCEIRO t where REPLACE(REPLACE(REPLACE(REPLACE("
              "COALESCE(t.BDCGCTER, ''), '.', ''), '/', ''), '-', ''), ' ', '') = ");
  w.Literal(prDigitos) << " and replace(replace(replace(t.BDCGCTER, '.', ''), '/', ''), '-', '') = ";
  w.Literal(prDigitos);
  return TConexaoBanco::Atual().ValorSQL(w.Texto());
}

int TCarregaDadosOutrasInfoNFEPadrao::GetParticipanteBanco(TImportacaoC113Padrao&) {
  const std::string wCNPJ = SoNumerosChave(Campo("CNPJ", 2));
  if (wCNPJ.empty()) return -1;
  const Variant v = CodigoParticipanteDigitos(wCNPJ);
  return v.IsNull() ? -1 : v.AsInteger();
}

void AbreLinhaSessaoChave(TDAOFactory& prDAO, const TDadosChavesNFEOutrasInfo& prItem) {
  if (!prDAO.GetHugeFileForTpIntegracao()) return;
  TTextoSQL w("select * from ");
  const std::string& t = prDAO.GetTableName();
  w.Identificador(StartsText("TMP_", t) ? t : TDAOFactory::NomeTabelaSessao(t));
  w << " where BDSESSAO = " << prItem.GetSessao() << " and BDCODEMP = " << prItem.GetCodEmp()
    << " and BDCHAVE = " << prItem.GetChave() << " and BDCHAVENFE = ";
  w.Literal(prItem.GetChaveNFE());
  prDAO.CommandText(w.Texto());
}

void PosicionaMestres(TDAOFactory& prDAO, const TDadosChavesNFEOutrasInfo& prItem) {
  std::vector<TDAOFactory*> wCadeia;
  for (TDAOFactory* p = prDAO.GetParent(); p; p = p->GetParent()) wCadeia.insert(wCadeia.begin(), p);
  for (TDAOFactory* p : wCadeia) {
    std::string wCampos;
    std::vector<Variant> wValores;
    const std::pair<const char*, int> wChaves[] = {
        {"BDCODEMP", prItem.GetCodEmp()}, {"BDCHAVE", prItem.GetChave()}, {"BDORDEMIC", prItem.GetOrdemC110()},
        {"BDORDEMCARTRANS", prItem.GetOrdemD160()}};
    for (const auto& [c, v] : wChaves)
      if (p->FindField(c)) {
        wCampos += (wCampos.empty() ? "" : ";") + std::string(c);
        wValores.emplace_back(v);
      }
    if (!wCampos.empty()) p->SearchKey(wCampos, wValores);
  }
}

}  // namespace escrita
