#include "export/iss/uExportacaoGISSONLINEMGR.h"

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoGISSONLINEMGR_ {
const char* const cNomeGISS = "GISSONLINE";
}
using namespace uExportacaoGISSONLINEMGR_;

TExportacaoGISSONLINEMGR::~TExportacaoGISSONLINEMGR() = default;

TExportacaoGISSONLINEMGR* TExportacaoGISSONLINEMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoGISSONLINEMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

std::string TExportacaoGISSONLINEMGR::TrataCampo(const std::string& prText, int prTam, char prPreenche) {
  return iss::PreencheEsquerda(prText, prTam, prPreenche);
}

bool TExportacaoGISSONLINEMGR::CidadeChamada(int prCodCid, const char* prNome) {
  if (!FDAOCidade) return false;
  auto p = FNomesCidades.find(prCodCid);
  if (p == FNomesCidades.end()) {
    TTextoSQL w("select c.BDCODCID, c.BDNOMCID from TCIDADE c where c.bdcodcid = ");
    w << prCodCid;
    FDAOCidade->CommandText(w.Texto());
    const std::string n = FDAOCidade->IsEmpty() ? std::string() : UpperCase(RemoveAcentos(Trim(FDAOCidade->FN("BDNOMCID").AsString())));
    p = FNomesCidades.emplace(prCodCid, n).first;
  }
  return !p->second.empty() && p->second == prNome;
}

std::string TExportacaoGISSONLINEMGR::GetFormataAtividade(int prCodCid, const std::string& prCodMunAtv) {
  std::string a = prCodMunAtv;
  auto SemZeros = [](std::string s) {
    const size_t p = s.find_first_not_of('0');
    return p == std::string::npos ? std::string() : s.substr(p);
  };
  if (GetCidadeSaoJoseDosCampos(prCodCid)) return iss::BrancosDireita(a, 10);
  if (GetCidadeBertioga(prCodCid) || GetCidadeSantoAndre(prCodCid) || GetCidadeSaoCaetanoDoSul(prCodCid))
    return iss::PreencheEsquerda(iss::Inicio(a, 10), 10, ' ');
  if (GetCidadeSantos(prCodCid) || GetCidadeSaoBernardoDoCampo(prCodCid)) {
    if (!a.empty() && a[0] == '0') a.erase(0, 1);
    return iss::PreencheEsquerda(iss::Inicio(a, 10), 10, ' ');
  }
  if (GetCidadeContagem(prCodCid)) return iss::PreencheEsquerda(iss::Inicio(SemZeros(a), 10), 10, ' ');
  if (GetCidadeSuzano(prCodCid)) return iss::PreencheEsquerda(iss::Inicio(iss::Digitos(SemZeros(a)), 10), 10, ' ');
  return iss::PreencheEsquerda(iss::Inicio(iss::Digitos(a), 10), 10, ' ');
}

std::string TExportacaoGISSONLINEMGR::Valor(const char* prCampo, std::string& prRecusa) {
  const Currency v = FN(prCampo).AsCurrency();
  if (v < Currency() && prRecusa.empty())
    prRecusa = "Empresa: " + FEmpAtu + ", documento: " + Trim(FN("BDNUMDOCINI").AsString()) + " - valor negativo em " +
               prCampo + "; arquivo do mês " + FRefAtu.substr(4, 2) + " de " + FRefAtu.substr(0, 4) + " não gravado.";
  return iss::Centavos(v < Currency() ? -v : v, 12);
}

std::string TExportacaoGISSONLINEMGR::Cabeca(bool prEmitido, std::string& prRecusa) {
  std::string tp = Trim(FN("BDCODTPNFEXP").AsString());
  if (tp.empty()) tp = "1";
  std::string w = prEmitido ? "C" : "T";
  w += TrataCampo(Trim(FN("BDNUMDOCINI").AsString()), 10, '0');
  w += iss::BrancosDireita(Trim(FN("BDSERIE").AsString()), 10);
  if (prEmitido) w += TrataCampo(Trim(FN("BDNUMDOCFIN").AsString()), 10, '0');
  w += FormatDateTime("dd/mm/yyyy", FN("BDDATAEMISSAO").AsDateTime());
  w += iss::Inicio(tp, 1);
  w += Valor("BDVLRCONTAB", prRecusa);
  w += GetFormataAtividade(FN("BDCODCIDEMP").AsInteger(), Trim(FN("BDCODMUNATVM").AsString()));
  return w;
}

// From "S/N same city" to the last address field, the same for issued and received documents.
std::string TExportacaoGISSONLINEMGR::Participante(bool prRecebido) {
  std::string w = FN("BDCODCIDEMP").AsInteger() == FN("BDCODCIDTER").AsInteger() ? "S" : "N";
  w += iss::BrancosDireita(Trim(FN("BDNOMETER").AsString()), 100);
  w += TrataCampo(iss::Digitos(FN("BDIMTER").AsString()), 10, '0');
  w += "  ";
  w += TrataCampo(iss::Digitos(FN("BDCGCTER").AsString()), 14, '0');
  const std::string ie = FN("BDIETER").AsString();
  w += UpperCase(Trim(ie)) == "ISENTO" ? "S" : "N";
  w += TrataCampo(iss::Digitos(ie), 15, '0');
  w += TrataCampo(iss::Digitos(FN("BDCEPTER").AsString()), 8, '0');
  w += iss::BrancosDireita(Trim(FN("BDLOGRTER").AsString()), 5);
  w += std::string(5, ' ');
  w += iss::BrancosDireita(Trim(FN("BDENDTER").AsString()), 50);
  const std::string c = Trim(FN("BDCOMPTER").AsString());
  w += iss::BrancosDireita(prRecebido ? TString_KVT::GetTiraTodosSinais(c) : c, 40);
  w += TrataCampo(Trim(FN("BDNUMTER").AsString()), 10, '0');
  w += iss::BrancosDireita(Trim(FN("BDBAITER").AsString()), 50);
  w += iss::BrancosDireita(Trim(FN("BDSIGLAUFTER").AsString()), 2);
  w += iss::BrancosDireita(Trim(FN("BDNOMCIDTER").AsString()), 50);
  w += iss::BrancosDireita(Trim(FN("BDCODLOCEXP").AsString()), 1);
  if (FN("BDCODCIDTER").AsInteger() < 1) AddAviso(getAvisoParticipanteSemCidade(FN("BDCODTER").AsString()));
  return w;
}

std::string TExportacaoGISSONLINEMGR::GetRegistroExportacao(std::string& prRecusa) {
  const int k = FN("BDTIPOREG").AsInteger();
  const bool wConst = FN("BDCONSTCIVIL").AsBoolean();
  const std::string wLocal = iss::BrancosDireita(Trim(FN("BDCODLOCEXP").AsString()), 1);
  auto Obra = [&] { return Valor("BDBCISSSER", prRecusa) + iss::BrancosDireita(Trim(FN("BDCODOBRA").AsString()), 10); };
  if (k == 1 || k == 2 || k == 3) {
    std::string w = Cabeca(true, prRecusa);
    if (k == 1) {
      w += "1" + wLocal;
      if (wConst) w += Obra();
    } else if (k == 2) {
      w += "2PEX" + iss::BrancosDireita(Trim(FN("BDNOMETER").AsString()), 100) + std::string(100, ' ') + wLocal;
    } else if (TVerificaoNotasCanceladas::IsCancelada(FN("BDCODSITNF").AsInteger())) {
      w += "1";
      if (wConst) w += Obra();
    } else {
      w += "2" + Participante(false);
      if (wConst) w += Obra();
    }
    return w;
  }
  if (k != 0 && k != 4) return std::string();
  std::string w = Cabeca(false, prRecusa);
  const int wCidEmp = FN("BDCODCIDEMP").AsInteger();
  const std::string wDoc = iss::Digitos(FN("BDCGCTER").AsString());
  const bool wSJC = GetCidadeSaoJoseDosCampos(wCidEmp);
  // The provider's kind by the digits of its document (14 a CNPJ), never by the stored length.
  if (!wDoc.empty())
    w += wDoc.size() == 14 ? "1" : "2";
  else if (wSJC)
    w += "EX";
  if (wSJC && k == 0) return w + iss::BrancosDireita(Trim(FN("BDNOMETER").AsString()), 100) + std::string(100, ' ') + wLocal;
  w += Participante(true);
  if (wConst) w += std::string(11, ' ') + Obra();
  const int e = FN("BDCODENQFEDTER").AsInteger();
  w += (e == 1 || e == 2 || e == 4) ? "S" : "N";
  w += "     0";
  return w;
}

void TExportacaoGISSONLINEMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  FDAOCidade.reset(TCidadeMGR::CreateMgr(nullptr));
  FNomesCidades.clear();
  struct TLibera {
    std::unique_ptr<TCidadeMGR>& C;
    ~TLibera() { C.reset(); }
  } wLibera{FDAOCidade};
  LoopPadrao(cNomeGISS, [this] {
    SetDataIniFin();
    TTextoSQL w("select * from OKA_SP_EXP_GISSONLINE(");
    w << StrToIntDef(FEmpAtu, 0) << ", " << GetTipoLancIndex() << ", ";
    w.Literal(FDataIni.substr(1, 10)) << ", ";
    w.Literal(FDataFin.substr(1, 10)) << ", " << StrToIntDef(FRefAtu, 0) << ", ";
    if (GetCheckMarcado(FckNaoExpParticipantesCidadeObj))
      w << "'TRUE'";
    else
      w << "'FALSE'";
    w << ") order by bdcodemp, bdtiporeg, bddataemissao, bdcodter, bdnumdocini, bdchave ";
    FDataIni.clear();
    FDataFin.clear();
    CommandText(w.Texto());
    std::string wRecusa;
    for (First(); !Eof(); Next()) {
      GetArquivoExp().Add(GetRegistroExportacao(wRecusa));
      if (Trim(FN("BDCODMUNATVM").AsString()).empty())
        AddInformativo("Empresa: " + FN("BDCODEMP").AsString() + ", documento: " + FN("BDNUMDOCINI").AsString() +
                           " - Documento sem atividade municipal informada.",
                       cNomeGISS);
    }
    if (!wRecusa.empty()) {
      AddRecusa(wRecusa, cNomeGISS);
      return false;
    }
    return true;
  });
}

}  // namespace escrita
